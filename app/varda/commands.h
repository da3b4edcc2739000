// The six commands of `varda`, each run from its parsed options. Each returns
// the exit status and prints its one-line error on standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A process started by another `varda` for one slice of its run: its progress
// goes to the descriptor, and what the parent already printed is not repeated.
struct WorkerOptions {
  int progressFd = -1;
  // Where the pages will lie once the parent moves them there: SVG pages
  // link their images relative to it.
  std::string outputFolder;
  bool active() const { return progressFd >= 0; }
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
  bool strict = false;  // anything `check` would report stops the run with status 1
  double dpi = 300;     // PNG pages
  std::string shard;    // I/N or auto/N: the I-th (from 1) of N slices cut at page boundaries
  int jobs = 0;         // worker processes; 0: one a processor
  WorkerOptions worker;
  PrintOptions print;
};

struct ComposeOptions {
  std::string templatePath, dataPath, output;
  int record = 0;  // position in the list, from 1
  double x = 0, y = 0;
  double dpi = 300;  // PNG output
  PrintOptions print;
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
  std::string records;  // START:END: compose only this slice
  int jobs = 0;         // worker processes for the composition; 0: one a processor
  WorkerOptions worker;
};

struct JoinOptions {
  std::vector<std::string> inputs;
  std::string output;
};

int runPaginate(const PaginateOptions& o, const CommonOptions& c);
int runCompose(const ComposeOptions& o, const CommonOptions& c);
int runWriteback(const WritebackOptions& o, const CommonOptions& c);
int runData(const DataOptions& o, const CommonOptions& c);
int runInspect(const InspectOptions& o, const CommonOptions& c);
int runCheck(const CheckOptions& o, const CommonOptions& c);
int runJoin(const JoinOptions& o);

// "START:END" with either side empty; positions from 1. False when malformed.
bool parseRange(const std::string& text, int* start, int* end);

}  // namespace varda_cli
