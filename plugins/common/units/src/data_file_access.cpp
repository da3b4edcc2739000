/*
 * Reads and writes whole data files through a suite that each call acquires for itself and gives
 * back on return, so no suite pointer outlives a call.
 */
#include "varda_units/data_file_access.h"

namespace {

class DataFileSuite {
 public:
  explicit DataFileSuite(SPBasicSuite* basic) : basic_(basic) {
    const void* table = nullptr;
    // With a null basic or a failed acquire, suite_ stays null and the destructor releases
    // nothing, which keeps releases paired with acquires.
    if (basic_ != nullptr &&
        basic_->AcquireSuite(kVardaDataFileSuite, kVardaDataFileSuiteVersion, &table) == kNoErr)
      suite_ = static_cast<const VardaDataFileSuite*>(table);
  }
  ~DataFileSuite() {
    if (suite_ != nullptr) basic_->ReleaseSuite(kVardaDataFileSuite, kVardaDataFileSuiteVersion);
  }
  DataFileSuite(const DataFileSuite&) = delete;
  DataFileSuite& operator=(const DataFileSuite&) = delete;
  const VardaDataFileSuite* operator->() const { return suite_; }
  explicit operator bool() const { return suite_ != nullptr; }

 private:
  SPBasicSuite* basic_;
  const VardaDataFileSuite* suite_ = nullptr;
};

}  // namespace

bool HasDataFileSuite(SPBasicSuite* basic) {
  return static_cast<bool>(DataFileSuite(basic));
}

DataFileBytes ReadDataFile(SPBasicSuite* basic, const std::string& path) {
  DataFileBytes out;
  DataFileSuite suite(basic);
  if (!suite) return out;
  char* data = nullptr;
  size_t length = 0;
  out.error = suite->Read(path.c_str(), &data, &length, &out.problem);
  // A buffer is released even when Read reports an error; its bytes are copied first, and only on
  // success.
  if (data != nullptr) {
    if (out.error == kNoErr) out.bytes.assign(data, length);
    suite->Release(data);
  }
  return out;
}

ASErr WriteDataFile(SPBasicSuite* basic, const std::string& path, const std::string& like,
                    std::string_view bytes) {
  DataFileSuite suite(basic);
  if (!suite) return kSPSuiteNotFoundError;
  // An empty like is passed as null. The size goes with the bytes because a string_view need not
  // end in a zero.
  return suite->Write(path.c_str(), like.empty() ? nullptr : like.c_str(), bytes.data(),
                      bytes.size());
}
