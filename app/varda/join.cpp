/*
 * Copies a list of files, in order, to the numbered names of one output series, undoing its own
 * copies on failure.
 */
#include "join.h"

#include <filesystem>

#include "page_writer.h"

namespace fs = std::filesystem;

namespace varda_cli {

bool joinNumbered(const std::vector<std::string>& files, const std::string& out,
                  std::string* error) {
  std::vector<std::string> copied;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string target = PageWriter::numbered(out, static_cast<int>(i + 1));
    std::error_code ec;
    // A target that does not exist yet makes equivalent return false, so the copy goes ahead.
    if (fs::equivalent(files[i], target, ec)) continue;  // already in its place
    fs::copy_file(files[i], target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      *error = target + ": " + ec.message();
      for (const std::string& c : copied) fs::remove(c, ec);
      return false;
    }
    copied.push_back(target);
  }
  return true;
}

}  // namespace varda_cli
