#include "paginate_jobs.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "join.h"
#include "page_writer.h"
#include "progress.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

// A private folder for the workers' parts and temporary files, removed with
// everything in it.
class PartsFolder {
 public:
  PartsFolder() {
    std::string folder = (fs::temp_directory_path() / "varda-jobs-XXXXXX").string();
    if (mkdtemp(folder.data()) != nullptr) path_ = folder;
  }
  ~PartsFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  PartsFolder(const PartsFolder&) = delete;
  PartsFolder& operator=(const PartsFolder&) = delete;
  const fs::path& path() const { return path_; }
  // A worker's own temporary folder inside it (empty when there is none).
  std::string worker(size_t k) const {
    if (path_.empty()) return {};
    const fs::path folder = path_ / ("worker-" + std::to_string(k + 1));
    std::error_code ec;
    fs::create_directories(folder, ec);
    return ec ? std::string() : folder.string();
  }

 private:
  fs::path path_;
};

// The options every worker takes from its parent.
std::vector<std::string> commonArguments(const CommonOptions& c, const char* command) {
  return {selfPath(),  "--lang", c.english ? "en" : "ja", "--quiet", "--plugins",
          c.pluginDir, command};
}

std::string rangeText(const Slice& s) {
  return std::to_string(s.first) + ":" + std::to_string(s.last);
}

// What the workers printed on standard error, in slice order.
void printErrors(const std::vector<WorkerResult>& results) {
  for (const WorkerResult& r : results) std::cerr << r.err;
}

// The failing worker's own message (its last line), or what ended it.
int reportFailure(const char* command, const WorkerResult& r) {
  std::cerr << r.err;
  if (r.err.empty())
    std::cerr << "varda " << command << ": a worker process ended with status " << r.status << "\n";
  return r.status > 0 && r.status < 128 ? r.status : static_cast<int>(kFailed);
}

}  // namespace

bool parseShard(const std::string& text, int* index, int* count, Failure* failure) {
  const size_t slash = text.find('/');
  auto number = [](const std::string& s, int* out) {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
      return false;
    *out = std::stoi(s);
    return true;
  };
  std::string i = slash == std::string::npos ? "" : text.substr(0, slash);
  const std::string n = slash == std::string::npos ? "" : text.substr(slash + 1);
  if (i == "auto") {
    const char* env = std::getenv("JOB_COMPLETION_INDEX");
    int zeroBased = 0;
    if (env == nullptr || !number(env, &zeroBased)) {
      *failure = {"--shard " + text + ": JOB_COMPLETION_INDEX is not set to a number", kUsage};
      return false;
    }
    i = std::to_string(zeroBased + 1);
  }
  if (!number(i, index) || !number(n, count) || *count < 1 || *index < 1 || *index > *count) {
    *failure = {"--shard " + text + ": expected I/N or auto/N, with I from 1 to N", kUsage};
    return false;
  }
  return true;
}

void reportProgress(const WorkerOptions& w, int64_t done) {
  if (!w.active()) return;
  const std::string line = std::to_string(done) + "\n";
  // The parent reads whole lines; a short write of a few bytes does not happen.
  if (write(w.progressFd, line.data(), line.size()) < 0) return;
}

int paginateWithJobs(const PaginateOptions& o, const CommonOptions& c, int first, int last,
                     int units, int jobs) {
  const char* cmd = "paginate";
  const std::vector<Slice> slices = cutSlices(first, last, units, jobs);
  const bool pdf = fs::path(o.output).extension() == ".pdf";
  PartsFolder parts;
  if (parts.path().empty()) {
    std::cerr << "varda paginate: cannot make a folder for the workers' parts\n";
    return kFailed;
  }
  std::vector<WorkerCommand> commands;
  std::vector<std::string> partFiles;
  for (size_t k = 0; k < slices.size(); ++k) {
    std::vector<std::string> a = commonArguments(c, cmd);
    char name[32];
    std::snprintf(name, sizeof name, "part-%04zu.pdf", k + 1);
    const std::string out = pdf ? (parts.path() / name).string() : o.output;
    partFiles.push_back(out);
    for (const std::string& s :
         {o.templatePath, std::string("--data"), o.dataPath, std::string("-o"), out,
          std::string("--records"), rangeText(slices[k]), std::string("--jobs"), std::string("1"),
          std::string("--worker-progress-fd"), std::to_string(kProgressFd)})
      a.push_back(s);
    if (o.direction) a.insert(a.end(), {"--direction", std::to_string(*o.direction)});
    if (o.textOnly) a.push_back("--text-only");
    if (o.fitOverflow) a.push_back("--fit-overflow");
    commands.push_back({std::move(a), parts.worker(k)});
  }
  Progress progress(last - first + 1, c.quiet);
  std::vector<WorkerResult> results;
  const int failed = runWorkers(
      commands, [&](int64_t done) { progress.update(done); }, &results);
  progress.finish();
  if (failed >= 0) {
    // Numbered pages the workers wrote go again: a failed run leaves none.
    if (!pdf) {
      std::error_code ec;
      for (int page = (first - 1) / units + 1; page <= (last - 1) / units + 1; ++page)
        fs::remove(PageWriter::numbered(o.output, page), ec);
    }
    return reportFailure(cmd, results[static_cast<size_t>(failed)]);
  }
  printErrors(results);
  if (!pdf) return kOk;
  std::string error;
  if (!joinPdf(partFiles, o.output, &error)) {
    std::cerr << "varda paginate: " << error << "\n";
    return kFailed;
  }
  return kOk;
}

bool checkWithJobs(const CheckOptions& o, const CommonOptions& c, int records, int units, int jobs,
                   int* found, Failure* failure) {
  const std::vector<Slice> slices = cutSlices(1, records, units, jobs);
  PartsFolder parts;
  std::vector<WorkerCommand> commands;
  for (const Slice& s : slices) {
    std::vector<std::string> a = commonArguments(c, "check");
    for (const std::string& v :
         {o.templatePath, std::string("--data"), o.dataPath, std::string("--records"), rangeText(s),
          std::string("--jobs"), std::string("1"), std::string("--worker-progress-fd"),
          std::to_string(kProgressFd)})
      a.push_back(v);
    commands.push_back({std::move(a), parts.worker(commands.size())});
  }
  Progress progress(records, c.quiet);
  std::vector<WorkerResult> results;
  const int failed = runWorkers(
      commands, [&](int64_t done) { progress.update(done); }, &results);
  progress.finish();
  if (failed >= 0) {
    const WorkerResult& r = results[static_cast<size_t>(failed)];
    std::cerr << r.err;
    if (r.err.empty())
      std::cerr << "varda check: a worker process ended with status " << r.status << "\n";
    // Printed already, in the worker's own words.
    *failure = {"", r.status > 0 && r.status < 128 ? r.status : static_cast<int>(kFailed)};
    return false;
  }
  for (const WorkerResult& r : results) {
    std::cout << r.out;
    for (char ch : r.out) *found += ch == '\n';
  }
  printErrors(results);
  return true;
}

}  // namespace varda_cli
