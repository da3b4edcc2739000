// A run spread over worker processes of this program: the record range cut
// into slices at page boundaries, one `varda` process a slice (composing it
// with --records), their progress summed into one bar, what they print
// handed back in slice order, and the first failure ending the run (the
// other workers are stopped).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varda_cli {

// Positions of the list from 1, both ends included; empty when last < first.
struct Slice {
  int first = 1, last = 0;
  bool empty() const { return last < first; }
};

// The records first to last cut into count slices of whole pages of `units`
// records each (pages counted from first), as even as whole pages allow; no
// more slices than pages.
std::vector<Slice> cutSlices(int first, int last, int units, int count);

// The index-th (from 0) of count slices cut at page boundaries; empty when
// there are more slices than pages.
Slice sliceOf(int first, int last, int units, int index, int count);

// The machine's processors, at least 1.
int defaultJobs();

struct WorkerResult {
  int status = 0;   // the exit status; 128 + signal when a signal ended it
  std::string out;  // standard output
  std::string err;  // standard error
};

struct WorkerCommand {
  std::vector<std::string> argv;  // argv[0] a path
  // The worker's TMPDIR: what a worker that was killed leaves there goes
  // with the folder.
  std::string temporary;
};

// Starts one process a command, all at once, with the progress pipe as
// descriptor kProgressFd in each: a worker writes its records done so far
// there, one number a line. onProgress gets the sum. When one fails, the
// others are stopped. Returns the index of the first worker that failed, or
// -1 when all succeeded.
constexpr int kProgressFd = 3;
int runWorkers(const std::vector<WorkerCommand>& commands,
               const std::function<void(int64_t)>& onProgress, std::vector<WorkerResult>* results);

// The program's own path, for starting workers.
std::string selfPath();

}  // namespace varda_cli
