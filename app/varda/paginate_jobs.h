// paginate and check spread over worker processes (--jobs), and the slice
// of a run that one machine of several composes (--shard).
#pragma once

#include <cstdint>
#include <string>

#include "commands.h"
#include "jobs.h"
#include "merge_run.h"

namespace varda_cli {

// "I/N" (I from 1 to N) or "auto/N" (I from JOB_COMPLETION_INDEX, which
// counts from 0, plus 1). False with a message.
bool parseShard(const std::string& text, int* index, int* count, Failure* failure);

// Composes first to last in worker processes, one slice each, and joins
// their pages into o.output. Returns the exit status (messages printed).
int paginateWithJobs(const PaginateOptions& o, const CommonOptions& c, int first, int last,
                     int units, int jobs);

// check's composition of records 1 to records in worker processes: prints
// their lines in slice order and counts them in *found. False with *failure.
bool checkWithJobs(const CheckOptions& o, const CommonOptions& c, int records, int units, int jobs,
                   int* found, Failure* failure);

// A worker tells its parent how many of its records are done.
void reportProgress(const WorkerOptions& w, int64_t done);

}  // namespace varda_cli
