/*
 * Serves qpdf's reads from one cached 64 KiB block of the file. Seeking only moves position_; read
 * and the line-end scan fetch bytes through readAt, which takes an explicit offset and leaves
 * position_ to its callers. The file size is taken once, at opening.
 */
#include "pdf_file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace varda_cli {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

[[noreturn]] void fail(const std::string& path) {
  throw std::runtime_error(path + ": " + std::strerror(errno));
}

}  // namespace

PdfFileSource::PdfFileSource(const std::string& path)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), block_(kBlockBytes) {
  if (fd_ < 0) fail(path_);
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    // close may change errno, from which fail builds its message. The destructor does not run when
    // the constructor throws, so the descriptor is closed here.
    const int error = errno;
    ::close(fd_);
    errno = error;
    fail(path_);
  }
  size_ = info.st_size;
}

PdfFileSource::~PdfFileSource() {
  ::close(fd_);
}

void PdfFileSource::seek(qpdf_offset_t offset, int whence) {
  const qpdf_offset_t base = whence == SEEK_END ? size_ : whence == SEEK_CUR ? position_ : 0;
  // The first test keeps the addition in the second from overflowing. A position past the end is
  // accepted, and a read there gives 0 bytes.
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
    throw std::runtime_error(path_ + ": a seek out of the file");
  position_ = base + offset;
}

void PdfFileSource::unreadCh(char) {
  if (position_ > 0) --position_;
}

size_t PdfFileSource::read(char* out, size_t length) {
  last_offset = position_;
  const size_t got = readAt(position_, out, length);
  position_ += static_cast<qpdf_offset_t>(got);
  return got;
}

size_t PdfFileSource::readAt(qpdf_offset_t offset, char* out, size_t length) {
  size_t done = 0;
  while (done < length && offset < size_) {
    const qpdf_offset_t inBlock = offset - blockStart_;
    if (inBlock >= 0 && static_cast<size_t>(inBlock) < blockLength_) {
      const size_t n = std::min(length - done, blockLength_ - static_cast<size_t>(inBlock));
      std::memcpy(out + done, block_.data() + inBlock, n);
      done += n;
      offset += static_cast<qpdf_offset_t>(n);
      continue;
    }
    // Only what is still missing counts: of 100000 bytes with 40000 found in the block, the other
    // 60000 go through the cache.
    if (length - done >= kBlockBytes) {
      // A large read (stream data) goes past the cache.
      const ssize_t n = ::pread(fd_, out + done, length - done, offset);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(path_);
      if (n == 0) break;
      done += static_cast<size_t>(n);
      offset += n;
      continue;
    }
    // Offset 70000 loads the block at 65536, and the next pass copies from 4464 bytes into it.
    const qpdf_offset_t start = offset - offset % static_cast<qpdf_offset_t>(kBlockBytes);
    const ssize_t n = ::pread(fd_, block_.data(), kBlockBytes, start);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path_);
    blockStart_ = start;
    blockLength_ = static_cast<size_t>(n);
    // Without this stop the same short block would be loaded again without end.
    if (offset - start >= n) break;  // the file is shorter than it was
  }
  return done;
}

qpdf_offset_t PdfFileSource::findAndSkipNextEOL() {
  // The offset of the next CR or LF; the position is left after the run of
  // them. At the end of the file: its size, the position there.
  char c = 0;
  while (readAt(position_, &c, 1) == 1 && c != '\r' && c != '\n') ++position_;
  // For "ab", CR, LF, "cd" read from 0, this is 2 and position_ ends at 4.
  const qpdf_offset_t eol = position_;
  while (readAt(position_, &c, 1) == 1 && (c == '\r' || c == '\n')) ++position_;
  return eol;
}

}  // namespace varda_cli
