/*
 * Recognises files by what stat reports rather than by their names. InputGuard collects the
 * identities of a run's inputs through add and addPlaced, and refusal looks an output up among
 * them, so inputs must be registered before outputs are tested. fileState takes a snapshot that
 * callers compare with another one.
 */
#include "output_guard.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace varda_cli {

void InputGuard::add(const std::string& path, const std::string& what, const std::string& hint) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  // A file already listed keeps its first description and hint, even when added again under
  // another name.
  for (const Input& i : inputs_)
    if (i.dev == st.st_dev && i.ino == st.st_ino) return;
  inputs_.push_back({st.st_dev, st.st_ino, what, path, hint});
}

void InputGuard::addPlaced(const host::Document& doc) {
  const fs::path folder = fs::path(doc.path).parent_path();
  doc.forEachArt([&](ArtObject* art) {
    if (art->kind != host::ArtKind::kPlaced || art->placed.file.empty()) return;
    fs::path file = art->placed.file;
    if (file.is_relative()) file = folder / file;
    add(file.string(), "a placed image");
  });
}

std::string InputGuard::refusal(const std::string& output) const {
  struct stat st {};
  // A name that stat cannot resolve matches no input; the empty string means there is no
  // objection.
  if (::stat(output.c_str(), &st) != 0) return "";
  for (const Input& i : inputs_)
    if (i.dev == st.st_dev && i.ino == st.st_ino)
      return "output " + output + " is " + i.what + " " + i.path +
             ": an input is never written over (" +
             (i.hint.empty() ? "choose another output name" : i.hint) + ")";
  return "";
}

FileState fileState(const std::string& path) {
  struct stat st {};
  FileState s;
  if (::stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return s;
}

}  // namespace varda_cli
