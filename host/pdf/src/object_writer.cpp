/*
 * Writes PDF objects to disk in the order they are made and notes the byte offset of each. The
 * calls go open(), then reserve() with object() or stream() for each number, then finish(). All
 * output passes through put(), which keeps offset_ in step with the file. The first failure sets
 * failed_, which turns later writes into nothing and shows in good() and finish().
 */
#include "object_writer.h"

#include <libdeflate.h>

#include <cinttypes>
#include <memory>

namespace host::pdf {

std::string deflate(std::string_view data) {
  // One compressor a thread: making one costs more than a small page.
  thread_local std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> c(
      libdeflate_alloc_compressor(6), libdeflate_free_compressor);
  // The bound is the largest size zlib output can have for this input, so compression cannot run
  // out of room; the string is then cut to the real size.
  std::string out(libdeflate_zlib_compress_bound(c.get(), data.size()), '\0');
  size_t n = libdeflate_zlib_compress(c.get(), data.data(), data.size(), out.data(), out.size());
  out.resize(n);
  return out;
}

std::string readFile(const std::string& path) {
  std::string data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  std::fclose(f);
  return data;
}

ObjectWriter::~ObjectWriter() {
  if (file_) std::fclose(file_);
}

bool ObjectWriter::open(const std::string& path, const char* version) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  // The C library uses this buffer until fclose, so it must stay allocated and unmoved while the
  // file is open.
  buffer_.resize(1 << 20);
  std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
  // The binary comment tells transfer programs that the file is not text.
  put("%PDF-");
  put(version);
  put("\n%\xE2\xE3\xCF\xD3\n");
  return good();
}

int ObjectWriter::reserve() {
  // UINT64_MAX marks a number whose object is not written yet; finish() looks for it.
  offsets_.push_back(UINT64_MAX);
  return static_cast<int>(offsets_.size() - 1);
}

void ObjectWriter::put(std::string_view s) {
  if (!file_ || failed_) return;
  if (std::fwrite(s.data(), 1, s.size(), file_) != s.size()) failed_ = true;
  offset_ += s.size();
}

void ObjectWriter::begin(int n) {
  if (n <= 0 || static_cast<size_t>(n) >= offsets_.size()) {
    failed_ = true;
    return;
  }
  offsets_[static_cast<size_t>(n)] = offset_;
  put(std::to_string(n));
  put(" 0 obj\n");
}

void ObjectWriter::object(int n, std::string_view body) {
  begin(n);
  put(body);
  put("\nendobj\n");
}

void ObjectWriter::stream(int n, std::string_view dict, std::string_view data, bool raw) {
  std::string packed;
  if (!raw) packed = deflate(data);
  std::string_view bytes = raw ? data : std::string_view(packed);
  begin(n);
  put("<<");
  put(dict);
  if (!raw) put("/Filter/FlateDecode");
  put("/Length ");
  put(std::to_string(bytes.size()));
  put(">>\nstream\n");
  put(bytes);
  put("\nendstream\nendobj\n");
}

bool ObjectWriter::finish(int root, int info, const std::string& id) {
  for (size_t i = 1; i < offsets_.size(); ++i)
    if (offsets_[i] == UINT64_MAX) failed_ = true;
  uint64_t xref = offset_;
  put("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
  char line[24];
  for (size_t i = 1; i < offsets_.size(); ++i) {
    // Readers expect entries of exactly 20 bytes: offset 1234 gives "0000001234 00000 n " and a
    // newline.
    std::snprintf(line, sizeof line, "%010" PRIu64 " 00000 n \n", offsets_[i]);
    put(line);
  }
  put("trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root " + std::to_string(root) +
      " 0 R/Info " + std::to_string(info) + " 0 R/ID[<" + id + "><" + id + ">]>>\nstartxref\n" +
      std::to_string(xref) + "\n%%EOF\n");
  bool ok = good();
  // Closing flushes the buffer, so a full disk may show only here.
  if (file_ && std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  return ok;
}

}  // namespace host::pdf
