// The file layer of our PDF: numbered objects written straight to the file as
// they are made, their offsets kept for the cross-reference table at the end,
// so a long run keeps only a few numbers per object in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace host::pdf {

class ObjectWriter {
 public:
  ObjectWriter() = default;
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;
  ~ObjectWriter();

  // Creates the file and writes the header ("1.7", "1.6").
  bool open(const std::string& path, const char* version);
  // A new object number, to refer to before the object is written.
  int reserve();
  // "n 0 obj body endobj".
  void object(int n, std::string_view body);
  // A stream; dict holds the keys besides /Length and /Filter. Compressed
  // with Flate unless `raw` (data already encoded, or metadata that must stay
  // readable).
  void stream(int n, std::string_view dict, std::string_view data, bool raw = false);
  // Writes the cross-reference table and the trailer and closes the file.
  // Every reserved object must have been written.
  bool finish(int root, int info, const std::string& id);
  bool good() const { return file_ && !failed_; }

 private:
  void put(std::string_view s);
  void begin(int n);
  std::FILE* file_ = nullptr;
  uint64_t offset_ = 0;
  bool failed_ = false;
  std::vector<uint64_t> offsets_{0};  // by object number; 0 is the free head
  std::vector<char> buffer_;
};

// The whole file, or nothing when it cannot be read.
std::string readFile(const std::string& path);

// Flate (zlib) compression of the bytes.
std::string deflate(std::string_view data);

}  // namespace host::pdf
