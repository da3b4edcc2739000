// The plug-ins' language setting as `varda serve` sees it: read from, and
// with --lang written into, the preferences files in the user's application
// preferences folder (Documents/Adobe/Illustrator/Prefs), so that the page's
// own texts speak the plug-ins' language.
#pragma once

#include <filesystem>
#include <optional>

namespace varda_cli {

// The folder the plug-ins keep their preferences files in.
std::filesystem::path pluginPrefsFolder();
// Sets "language" in VARDA.ini and VARDATag.ini, keeping their other lines.
bool writePluginLanguage(const std::filesystem::path& prefs, bool english);
// Whether the merge plug-in's setting is English (Japanese when unset).
bool pluginLanguageIsEnglish(const std::filesystem::path& prefs);

}  // namespace varda_cli
