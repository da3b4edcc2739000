// The six commands of `varda`, each run from its parsed options. Each returns
// the exit status and prints its one-line error on standard error.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varda_cli {

struct CommonOptions {
  std::string pluginDir;
  bool english = true;  // --lang en (ja: false)
  bool quiet = false;
};

// A process started by another `varda` for one slice of its run: its progress
// goes to the descriptor, and what the parent already printed is not repeated.
struct WorkerOptions {
  int progressFd = -1;
  bool active() const { return progressFd >= 0; }
};

struct PaginateOptions {
  std::string templatePath, dataPath, output;
  std::string by = "order";  // order | keys
  std::optional<int> direction, from;
  bool textOnly = false, fitOverflow = false;
  std::string records;  // START:END, 1-based positions of the list, both ends included
  std::string shard;    // I/N or auto/N: the I-th (from 1) of N slices cut at page boundaries
  int jobs = 0;         // worker processes; 0: one a processor
  WorkerOptions worker;
};

struct ComposeOptions {
  std::string templatePath, dataPath, output;
  int record = 0;  // position in the list, from 1
  double x = 0, y = 0;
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
int runInspect(const InspectOptions& o);
int runCheck(const CheckOptions& o, const CommonOptions& c);
int runJoin(const JoinOptions& o);

// "START:END" with either side empty; positions from 1. False when malformed.
bool parseRange(const std::string& text, int* start, int* end);

}  // namespace varda_cli
