/*
 * Reads finished PDFs and other files back for the tests. A page's content stream is parsed into a
 * flat list of operators, each owning the operands that came before it, and small helpers turn
 * operands and arrays into plain numbers. The rest fetches named page resources, whole files and
 * the output of shell commands.
 */
#include "pdf_reader.h"

#include <cstdio>

namespace host::testing {

namespace {

class Collect : public QPDFObjectHandle::ParserCallbacks {
 public:
  std::vector<ContentOp> ops;
  void handleObject(QPDFObjectHandle obj) override {
    if (obj.isOperator()) {
      // In a content stream operands precede their operator, so "1 0 0 rg" gathers three objects
      // and then closes them into one entry. Clearing afterwards gives the moved-from vector a
      // known empty state.
      ops.push_back({obj.getOperatorValue(), std::move(pending_)});
      pending_.clear();
    } else {
      pending_.push_back(obj);
    }
  }
  void handleEOF() override {}

 private:
  std::vector<QPDFObjectHandle> pending_;
};

}  // namespace

std::vector<double> ContentOp::numbers() const {
  std::vector<double> out;
  for (QPDFObjectHandle o : operands) out.push_back(o.isNumber() ? o.getNumericValue() : 0);
  return out;
}

std::vector<ContentOp> pageOps(QPDFObjectHandle page) {
  Collect c;
  page.getKey("/Contents").parseAsContents(&c);
  return c.ops;
}

QPDFObjectHandle resource(QPDFObjectHandle page, const std::string& kind, const std::string& name) {
  return page.getKey("/Resources").getKey(kind).getKey(name);
}

std::vector<double> numbers(QPDFObjectHandle array) {
  std::vector<double> out;
  if (!array.isArray()) return out;
  for (int i = 0; i < array.getArrayNItems(); ++i)
    out.push_back(array.getArrayItem(i).getNumericValue());
  return out;
}

std::string readFileBytes(const std::string& path) {
  std::string data;
  // A file that cannot be opened gives the same empty string as an empty file.
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    std::fclose(f);
  }
  return data;
}

std::string runCommand(const std::string& cmd, int* status) {
  std::string out;
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    *status = -1;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  *status = pclose(p);
  return out;
}

}  // namespace host::testing
