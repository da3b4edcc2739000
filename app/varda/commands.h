// The six commands of `varda`, each run from its parsed options. Each returns
// the exit status and prints its one-line error on standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varda_cli {

struct CommonOptions {
  std::string pluginDir;
  bool english = true;  // --lang en (ja: false)
  bool quiet = false;   // no progress bar, no summary
  // Raster images with more pixels are refused (a small file can claim a huge image).
  uint64_t maxMegapixels = 100;
  std::string encoding = "auto";  // --encoding of the data file: auto | utf-8 | cp932
  // Templates and documents larger than this are refused (--template-limit).
  uintmax_t documentLimit = uintmax_t{256} << 20;
};

struct PaginateOptions {
  std::string templatePath, dataPath, output;
  std::string by = "order";  // order | keys
  std::optional<int> direction, from;
  bool textOnly = false, fitOverflow = false;
  std::string records;  // START:END, 1-based positions of the list, both ends included
  bool strict = false;  // anything `check` would report stops the run with status 1
  double dpi = 300;     // PNG pages
};

struct ComposeOptions {
  std::string templatePath, dataPath, output;
  int record = 0;  // position in the list, from 1
  double x = 0, y = 0;
  double dpi = 300;  // PNG output
};

struct WritebackOptions {
  std::string composedPath, dataPath, output;
  bool inPlace = false;
  bool force = false;  // --force: save over a data file that was not read in full
};

struct DataOptions {
  std::string dataPath;
  bool json = false;
};

struct InspectOptions {
  std::string docPath;
  bool json = false;
};

struct CheckOptions {
  std::string templatePath, dataPath;
};

int runPaginate(const PaginateOptions& o, const CommonOptions& c);
int runCompose(const ComposeOptions& o, const CommonOptions& c);
int runWriteback(const WritebackOptions& o, const CommonOptions& c);
int runData(const DataOptions& o, const CommonOptions& c);
int runInspect(const InspectOptions& o, const CommonOptions& c);
int runCheck(const CheckOptions& o, const CommonOptions& c);

// "START:END" with either side empty; positions from 1. False when malformed.
bool parseRange(const std::string& text, int* start, int* end);

}  // namespace varda_cli
