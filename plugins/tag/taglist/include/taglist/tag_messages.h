// Message strings of the tag plug-in (list 16051, English 17051) and the
// message dialog around them.
#pragma once

#include <string>

#include "varda_sdk/types.h"

enum { kTagStringList = 16051, kTagStringListEnglish = 17051 };

// String index (from 1) of the plug-in's list in the current language.
std::string TagString(SPPluginRef plugin, ASInt32 index);

// The string formatted with one string argument ("%s"), or with a string and
// a number ("%s", "%d") when withNumber is set. Only those conversions are
// taken from the resource text; any other "%" is printed as it stands.
std::string FormatTagString(const std::string& form, const char* text, bool withNumber,
                            ASInt32 number);

// Beeps and shows text in the message dialog of kind; returns its answer.
ASInt32 TagMessage(SPPluginRef plugin, ASInt32 kind, const std::string& text, bool beep = true);

// The plug-in reference of a dialog, or the plug-in's own when there is none.
SPPluginRef TagPluginRef(ADMDialogRef dialog);

bool TagEnglish();
