#include "paginate_jobs.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <locale>
#include <memory>
#include <sstream>

#include "cleanup.h"
#include "join.h"
#include "output_guard.h"
#include "page_writer.h"
#include "progress.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

// A private folder for the workers' parts and temporary files, removed with
// everything in it (also when the run is stopped; a later run removes one a
// killed run left).
class PartsFolder {
 public:
  PartsFolder() {
    const fs::path temp = fs::temp_directory_path();
    removeStale(temp, kPrefix);
    try {
      folder_ = std::make_unique<OwnedFolder>(temp, kPrefix);
    } catch (const std::exception&) {
    }
  }
  fs::path path() const { return folder_ ? folder_->path() : fs::path(); }
  // A worker's own temporary folder inside it (empty when there is none).
  std::string worker(size_t k) const {
    if (!folder_) return {};
    const fs::path folder = path() / ("worker-" + std::to_string(k + 1));
    std::error_code ec;
    fs::create_directories(folder, ec);
    return ec ? std::string() : folder.string();
  }

 private:
  static constexpr const char* kPrefix = "varda-jobs-";
  std::unique_ptr<OwnedFolder> folder_;
};

// The options every worker takes from its parent.
std::vector<std::string> commonArguments(const CommonOptions& c, const char* command) {
  return {selfPath(),
          "--lang",
          c.english ? "en" : "ja",
          "--quiet",
          "--plugins",
          c.pluginDir,
          "--max-image-megapixels",
          std::to_string(c.maxMegapixels),
          "--template-limit",
          std::to_string(c.documentLimit >> 20),
          command,
          "--encoding",
          c.encoding};
}

// 300, not "300.000000", which the option's range check refuses.
std::string numberText(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

// The warnings a worker printed.
int warningsIn(const std::string& err, const char* command) {
  const std::string mark = std::string("varda ") + command + ": warning: ";
  int n = 0;
  for (size_t at = err.find(mark); at != std::string::npos; at = err.find(mark, at + 1))
    n += at == 0 || err[at - 1] == '\n';
  return n;
}

std::string rangeText(const Slice& s) {
  return std::to_string(s.first) + ":" + std::to_string(s.last);
}

// What the workers printed on standard error, in slice order.
void printErrors(const std::vector<WorkerResult>& results) {
  for (const WorkerResult& r : results) std::cerr << r.err;
}

// What the failing worker printed, or what ended it; the run's status.
int reportFailure(const char* command, const WorkerResult& r) {
  std::cerr << r.err;
  if (r.err.empty())
    std::cerr << "varda " << command << ": a worker process ended with status " << r.status << "\n";
  return r.status > 0 && r.status < 128 ? r.status : static_cast<int>(kFailed);
}

// The workers' numbered pages (every file they made under the output's
// name; a template of several pages takes several numbers a copy) renamed
// into their places in order, none when one of them would replace an input,
// and with the stop signals held so that the set is not cut halfway.
bool movePages(const PaginateOptions& o, const InputGuard& guard, const fs::path& from,
               std::string* error) {
  const fs::path out(o.output);
  const std::string stem = out.stem().string() + "-", ext = out.extension().string();
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (name.size() > stem.size() + ext.size() && name.compare(0, stem.size(), stem) == 0 &&
        name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string refused = guard.refusal((out.parent_path() / name).string());
    if (!refused.empty()) {
      *error = refused;
      return false;
    }
  }
  const DeferSignals held;
  for (const std::string& name : names) {
    std::error_code ec;
    fs::rename(from / name, out.parent_path() / name, ec);
    if (ec) {
      *error = (out.parent_path() / name).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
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
                     int units, int jobs, const InputGuard& guard, int* warnings) {
  const char* cmd = "paginate";
  const std::vector<Slice> slices = cutSlices(first, last, units, jobs);
  const bool pdf = fs::path(o.output).extension() == ".pdf";
  PartsFolder parts;
  if (parts.path().empty()) {
    std::cerr << "varda paginate: cannot make a folder for the workers' parts\n";
    return kFailed;
  }
  // Numbered pages are made in the parts folder too, and take their names
  // only once every worker is done: a failed run leaves the old pages.
  const fs::path pagesIn = parts.path() / fs::path(o.output).filename();
  std::vector<WorkerCommand> commands;
  std::vector<std::string> partFiles;
  for (size_t k = 0; k < slices.size(); ++k) {
    std::vector<std::string> a = commonArguments(c, cmd);
    char name[32];
    std::snprintf(name, sizeof name, "part-%04zu.pdf", k + 1);
    const std::string out = pdf ? (parts.path() / name).string() : pagesIn.string();
    partFiles.push_back(out);
    for (const std::string& s :
         {o.templatePath, std::string("--data"), o.dataPath, std::string("-o"), out,
          std::string("--records"), rangeText(slices[k]), std::string("--jobs"), std::string("1"),
          std::string("--dpi"), numberText(o.dpi), std::string("--worker-progress-fd"),
          std::to_string(kProgressFd), std::string("--worker-output-folder"),
          fs::absolute(o.output).parent_path().string()})
      a.push_back(s);
    if (o.direction) a.insert(a.end(), {"--direction", std::to_string(*o.direction)});
    if (o.textOnly) a.push_back("--text-only");
    if (o.fitOverflow) a.push_back("--fit-overflow");
    if (o.strict) a.push_back("--strict");
    if (o.print.pdfx) a.push_back("--pdfx");
    if (o.print.bleedMm > 0) a.insert(a.end(), {"--bleed", numberText(o.print.bleedMm)});
    if (o.print.marks) a.push_back("--marks");
    commands.push_back({std::move(a), parts.worker(k)});
  }
  Progress progress(last - first + 1, c.quiet);
  std::vector<WorkerResult> results;
  const int failed = runWorkers(
      commands, [&](int64_t done) { progress.update(done); }, &results);
  progress.finish();
  if (failed >= 0) return reportFailure(cmd, results[static_cast<size_t>(failed)]);
  printErrors(results);
  for (const WorkerResult& r : results) *warnings += warningsIn(r.err, cmd);
  std::string error;
  if (pdf ? !joinPdf(partFiles, o.output, &error) : !movePages(o, guard, parts.path(), &error)) {
    std::cerr << "varda paginate: " << error << "\n";
    return kFailed;
  }
  return kOk;
}

bool checkWithJobs(const CheckOptions& o, const CommonOptions& c, int first, int last, int units,
                   int jobs, std::vector<std::string>* lines, Failure* failure) {
  const std::vector<Slice> slices = cutSlices(first, last, units, jobs);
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
  Progress progress(last - first + 1, c.quiet);
  std::vector<WorkerResult> results;
  const int failed = runWorkers(
      commands, [&](int64_t done) { progress.update(done); }, &results);
  progress.finish();
  if (failed >= 0) {
    // Printed here, in the worker's own words.
    *failure = {"", reportFailure("check", results[static_cast<size_t>(failed)])};
    return false;
  }
  for (const WorkerResult& r : results)
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
      lines->push_back(r.out.substr(at, end - at));
  printErrors(results);
  return true;
}

}  // namespace varda_cli
