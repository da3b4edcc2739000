// Reading the data file whole and writing it again. A save goes to a
// temporary file beside the data file (beside its target when it is a
// symbolic link), renamed over it only when complete, so that a failed save
// leaves the old file as it was (save_temp.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "merge_engine/csv_list.h"
#include "varda_units/save_temp.h"

namespace varda {

namespace {

void Fail(const CSVListServices& s, int number, const std::string* path) {
  if (s.beep) s.beep();
  if (!s.message) return;
  if (path == nullptr) {
    s.message(number, nullptr);
    return;
  }
  const std::string shown = s.utf8ToPlatform ? s.utf8ToPlatform(*path) : *path;
  s.message(number, shown.c_str());
}

// A value between double quotes, a quote inside it doubled: the reader takes
// two quotes inside quotes as one, so the value reads back the same.
void AppendQuoted(std::string& out, std::string_view v) {
  out += '"';
  for (char c : v) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file through the host's data-file layer, which converts its encoding.
std::optional<std::string> ReadThroughHost(const std::string& path,
                                           const CSVListServices& services) {
  DataFileRead r = services.readFile(path);
  const std::string shown = services.utf8ToPlatform ? services.utf8ToPlatform(path) : path;
  switch (r.status) {
    case DataFileRead::Status::kRead:
      if (!r.bytes.empty()) return std::move(r.bytes);
      Fail(services, kMsgEmptyFile, &path);
      return std::nullopt;
    case DataFileRead::Status::kCannotOpen:
      Fail(services, kMsgCannotOpen, &path);
      return std::nullopt;
    case DataFileRead::Status::kNoPlatformForm: {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(r.character));
      if (services.beep) services.beep();
      if (services.warn)
        services.warn(kMsgNoPlatformForm,
                      {shown, std::to_string(r.line), std::to_string(r.column), code});
      return std::nullopt;
    }
    case DataFileRead::Status::kNotUTF8:
      if (services.beep) services.beep();
      if (services.warn) services.warn(kMsgNotUTF8, {shown, std::to_string(r.line)});
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GetCSV(const std::string& path, const CSVListServices& services) {
  if (path.size() > kMaxPathBytes) {
    Fail(services, kMsgPathTooLong, nullptr);
    return std::nullopt;
  }
  RemoveStaleSaves(path);
  if (services.readFile) return ReadThroughHost(path, services);
  // Without waiting: a FIFO would block open() until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    Fail(services, kMsgCannotOpen, &path);
    return std::nullopt;
  }
  if (st.st_size == 0) {
    ::close(fd);
    Fail(services, kMsgEmptyFile, &path);
    return std::nullopt;
  }
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

void CCSVList::WriteTo(std::string& out) const {
  for (size_t c = 0; c < titles_.size(); ++c) {
    AppendQuoted(out, titles_[c]);
    if (c + 1 < titles_.size()) out += ',';
  }
  out += lineEnd_;
  for (const AIQVEditCSVRecord* r = first_; r; r = r->next) {
    for (size_t c = 0; c < titles_.size(); ++c) {
      const std::optional<std::string>& v = r->values[c];
      if (v && !v->empty()) {
        AppendQuoted(out, services_.utf8ToPlatform ? services_.utf8ToPlatform(*v) : *v);
      } else {
        out += "\"\"";
      }
      if (c + 1 < titles_.size()) out += ',';
    }
    out += lineEnd_;
  }
}

bool CCSVList::Save() {
  if (path_.size() > kMaxPathBytes) {
    Fail(services_, kMsgPathTooLong, nullptr);
    return false;
  }
  if (path_.empty()) {
    Fail(services_, kMsgCannotOpen, &path_);
    return false;
  }
  // Saving over the file a partial reading came from loses what was not read.
  if (readStop_ != 0 && path_ == readPath_ && services_.ask) {
    const size_t slash = path_.rfind('/');
    const std::string name = path_.substr(slash == std::string::npos ? 0 : slash + 1);
    if (!services_.ask(kMsgSaveOverPartial,
                       {services_.utf8ToPlatform ? services_.utf8ToPlatform(name) : name,
                        std::to_string(readStop_)}))
      return false;
  }
  std::string bytes;
  WriteTo(bytes);
  if (services_.writeFile) {
    if (!services_.writeFile(path_, readPath_, bytes)) {
      Fail(services_, kMsgCannotOpen, &path_);
      return false;
    }
    if (path_ == readPath_) readStop_ = 0;
    dirty_ = false;
    return true;
  }

  // A data file that is a symbolic link is saved through it: the new file
  // goes beside the link's target and replaces the target, so the link stays.
  std::string target = path_;
  if (char* real = ::realpath(path_.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  SaveTemp temp(target);
  if (!temp.ok()) {
    Fail(services_, kMsgCannotOpen, &path_);
    return false;
  }
  // The new file keeps the old one's permissions.
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(temp.fd(), mode) != 0) {
    // mkstemp's owner-only mode stays; the data is still saved.
  }
  if (!WriteAll(temp.fd(), bytes) || !temp.Commit()) {
    Fail(services_, kMsgCannotOpen, &path_);
    return false;
  }
  if (path_ == readPath_) readStop_ = 0;
  dirty_ = false;
  return true;
}

bool CCSVList::PutFile() {
  if (!services_.putFile) return false;
  const size_t slash = path_.rfind('/');
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::optional<std::string> chosen = services_.putFile(name);
  // A cancelled dialog is no choice: saving in place after it would write a
  // file the user chose not to write.
  if (!chosen) return false;
  path_ = std::move(*chosen);
  return true;
}

bool CCSVList::SaveAs() {
  return PutFile() && Save();
}

}  // namespace varda
