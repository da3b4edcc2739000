#include "fault_run.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

CliResult RunVardaUnder(const std::vector<std::string>& args, const Fault& fault) {
  const fs::path dir = TempFolder();
  const std::string out = (dir / "out").string(), err = (dir / "err").string();
  std::vector<std::string> argv{std::string(VARDA_BINARY_DIR) + "/bin/varda"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env = fault.env;
  // The run's workers outlive a parent killed outright; as their subreaper
  // this process can wait for them, so that what the run leaves behind is
  // judged once all of it has ended.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (std::string& e : env) putenv(e.data());
    if (fault.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(fault.fileSizeLimit),
                         static_cast<rlim_t>(fault.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
      // Writes past the limit then fail instead of killing the program.
      signal(SIGXFSZ, SIG_IGN);
    }
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  CliResult r;
  if (pid > 0) {
    if (fault.signal != 0) {
      usleep(static_cast<useconds_t>(fault.delayMicros));
      kill(pid, fault.signal);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The workers, in the run's process group, end with their parent.
    int worker = 0;
    while (waitpid(-pid, &worker, 0) > 0) {
    }
  }
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  fs::remove_all(dir);
  return r;
}

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(e.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

void EditedComposition(const fs::path& dir) {
  fs::copy_file(Example("labels/addresses-en.csv"), dir / "a.csv",
                fs::copy_options::overwrite_existing);
  const CliResult r =
      RunVarda({"paginate", "-q", Example("labels/labels-en.svg").string(), "--data",
                (dir / "a.csv").string(), "--by", "keys", "-o", (dir / "done.svg").string()});
  if (r.status != 0) throw std::runtime_error("paginate: " + r.err);
  std::string svg = ReadFile(dir / "done.svg");
  // The story as the document keeps it: its text and the length of its one run.
  const std::string from = "&quot;n&quot;:10}],&quot;text&quot;:&quot;Julia Berg&quot;";
  const size_t at = svg.find(from);
  if (at == std::string::npos) throw std::runtime_error("the label of Julia Berg is missing");
  svg.replace(at, from.size(), "&quot;n&quot;:13}],&quot;text&quot;:&quot;Julia Bergman&quot;");
  WriteFile(dir / "done.svg", svg);
}
