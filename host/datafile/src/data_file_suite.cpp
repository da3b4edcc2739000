// "VARDA Data File Suite" over the current DataFiles.
#include <cstdlib>
#include <cstring>

#include "host/datafile/data_files.h"
#include "varda_sdk/data_file.h"

namespace host::datafile {

namespace {

// Maps the newest recorded problem to the suite's error code, so it has to run right after the
// failed read. kNotCP932 falls to the default, since only the conversion for a write sets it.
ASErr errorOf(const DataFiles& files) {
  if (files.problems().empty()) return kVardaDataFileCannotOpen;
  switch (files.problems().back().kind) {
    case Problem::Kind::kNoCP932Form:
      return kVardaDataFileNoPlatformForm;
    case Problem::Kind::kNotUTF8:
      return kVardaDataFileNotUTF8;
    default:
      return kVardaDataFileCannotOpen;
  }
}

ASErr Read(const char* path, char** data, size_t* length, VardaDataFileProblem* problem) {
  if (data == nullptr || length == nullptr) return kSPBadParameterError;
  *data = nullptr;
  *length = 0;
  DataFiles* files = DataFiles::current();
  if (files == nullptr || path == nullptr) return kVardaDataFileCannotOpen;
  const size_t before = files->problems().size();
  std::optional<std::string> bytes = files->read(path);
  if (!bytes) {
    // read() records a problem for each failure, so growth of the list shows that its last entry
    // belongs to this call.
    if (problem != nullptr && files->problems().size() > before) {
      const Problem& p = files->problems().back();
      *problem = {p.line, p.column, static_cast<ASUInt32>(p.character)};
    }
    return errorOf(*files);
  }
  // Release() gives this buffer back with free(), so it has to come from malloc(). The extra byte
  // holds a terminating zero that *length leaves out, and keeps the request above zero for an
  // empty file, where malloc(0) could return null and look like lack of memory.
  auto* out = static_cast<char*>(std::malloc(bytes->size() + 1));
  if (out == nullptr) return kSPOutOfMemoryError;
  std::memcpy(out, bytes->data(), bytes->size());
  out[bytes->size()] = '\0';
  *data = out;
  *length = bytes->size();
  return kNoErr;
}

void Release(char* data) {
  std::free(data);
}

ASErr Write(const char* path, const char* like, const char* data, size_t length) {
  DataFiles* files = DataFiles::current();
  if (files == nullptr || path == nullptr || (data == nullptr && length != 0))
    return kVardaDataFileCannotOpen;
  // A null like becomes the empty string, which makes write() look up the record of path itself.
  const bool ok = files->write(path, like != nullptr ? like : "",
                               std::string_view(data != nullptr ? data : "", length));
  return ok ? ASErr{kNoErr} : ASErr{kVardaDataFileCannotOpen};
}

const VardaDataFileSuite kSuite = {Read, Release, Write};

}  // namespace

SuiteEntry dataFileSuiteEntry() {
  return SuiteEntry{kVardaDataFileSuite, kVardaDataFileSuiteVersion, &kSuite};
}

}  // namespace host::datafile
