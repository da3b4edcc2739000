// The six commands of `varda`, each run from its parsed options. Each returns
// the exit status and prints its one-line error on standard error.
#pragma once

#include <optional>
#include <string>

namespace varda_cli {

struct CommonOptions {
  std::string pluginDir;
  bool english = true;  // --lang en (ja: false)
  bool quiet = false;
};

// Print settings of PDF output.
struct PrintOptions {
  bool pdfx = false;
  double bleedMm = 0;
  bool marks = false;
};

struct PaginateOptions {
  std::string templatePath, dataPath, output;
  std::string by = "order";  // order | keys
  std::optional<int> direction, from;
  bool textOnly = false, fitOverflow = false;
  std::string records;  // START:END, 1-based positions of the list, both ends included
  PrintOptions print;
};

struct ComposeOptions {
  std::string templatePath, dataPath, output;
  int record = 0;  // position in the list, from 1
  double x = 0, y = 0;
  PrintOptions print;
};

struct WritebackOptions {
  std::string composedPath, dataPath, output;
  bool inPlace = false;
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
int runInspect(const InspectOptions& o);
int runCheck(const CheckOptions& o, const CommonOptions& c);

// "START:END" with either side empty; positions from 1. False when malformed.
bool parseRange(const std::string& text, int* start, int* end);

}  // namespace varda_cli
