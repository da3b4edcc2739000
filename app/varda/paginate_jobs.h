// paginate and check spread over worker processes (--jobs), and the slice
// of a run that one machine of several composes (--shard).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands.h"
#include "jobs.h"
#include "merge_run.h"

namespace varda_cli {

class InputGuard;

// "I/N" (I from 1 to N) or "auto/N" (I from JOB_COMPLETION_INDEX, which
// counts from 0, plus 1). False with a message.
bool parseShard(const std::string& text, int* index, int* count, Failure* failure);

// Composes first to last in worker processes, one slice each, and joins
// their pages into o.output. Returns the exit status (messages printed);
// *warnings counts the warnings the workers printed.
int paginateWithJobs(const PaginateOptions& o, const CommonOptions& c, int first, int last,
                     int units, int jobs, const InputGuard& guard, int* warnings);

// check's composition of records first to last in worker processes: their
// lines in slice order. False with *failure.
bool checkWithJobs(const CheckOptions& o, const CommonOptions& c, int first, int last, int units,
                   int jobs, std::vector<std::string>* lines, Failure* failure);

// A worker tells its parent how many of its records are done.
void reportProgress(const WorkerOptions& w, int64_t done);

}  // namespace varda_cli
