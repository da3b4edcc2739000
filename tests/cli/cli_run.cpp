/*
 * Runs programs for the command-line tests and reads back what they produce. RunVarda puts the
 * built binary in front of the arguments and hands over to RunProgram, which collects exit status,
 * output and errors through temporary files. Inspect builds on that to get a document as JSON,
 * from which Texts gathers the strings. The file helpers work on raw bytes, so line ends stay as
 * written.
 */
#include "cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace fs = std::filesystem;

extern char** environ;

CliResult RunVarda(const std::vector<std::string>& args) {
  std::vector<std::string> argv{std::string(VARDA_BINARY_DIR) + "/bin/varda"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv);
}

// Output goes to files, not pipes, so a child that writes a lot can't block before waitpid. argv
// is a copy because posix_spawnp wants mutable strings.
CliResult RunProgram(std::vector<std::string> argv) {
  const TempDir temp("varda-cli-test");
  const fs::path& dir = temp.dir();
  const std::string out = (dir / "out").string(), err = (dir / "err").string();
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  CliResult r;
  if (posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by signal becomes 128 plus its number, so signal 11 gives 139.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
}

// mkdtemp fills in the X's in place; an empty path means failure.
fs::path TempFolder() {
  std::string folder = (fs::temp_directory_path() / "varda-cli-test-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return {};
  return folder;
}

fs::path Example(const std::string& name) {
  return fs::path(VARDA_SOURCE_DIR) / "examples" / name;
}

nlohmann::json Inspect(const std::string& path) {
  CliResult r = RunVarda({"inspect", path, "--json"});
  if (r.status != 0) throw std::runtime_error("varda inspect " + path + ": " + r.err);
  return nlohmann::json::parse(r.out);
}

namespace {
// Parent text comes before that of its children. Each node needs a "children" key, as [] on const
// JSON can't add one.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>* out) {
  if (node.contains("text")) out->push_back(node["text"].get<std::string>());
  for (const auto& c : node["children"]) CollectTexts(c, out);
}
}  // namespace

std::vector<std::string> Texts(const nlohmann::json& doc) {
  std::vector<std::string> out;
  for (const auto& layer : doc["layers"])
    for (const auto& art : layer["art"]) CollectTexts(art, &out);
  return out;
}

// *status is the raw wait status from pclose, not the exit code, or -1 if popen fails.
std::string Shell(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) {
    if (status != nullptr) *status = -1;
    return out;
  }
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  const int end = pclose(p);
  if (status != nullptr) *status = end;
  return out;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char buffer[4096];
  // The last, short read fails but still delivers bytes: 5000 bytes arrive as 4096 and then 904.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

int PdfPages(const fs::path& path) {
  const std::string pdf = ReadFile(path);
  // [^s] keeps /Type /Pages nodes out of the count. Only page objects stored uncompressed can
  // match.
  static const std::regex page(R"(/Type\s*/Page[^s])");
  return static_cast<int>(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}
