// Our PDF read back by qpdf: the operators of a page's content with their
// operands, and the page's named resources.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>
#include <vector>

namespace host::testing {

struct ContentOp {
  std::string op;
  std::vector<QPDFObjectHandle> operands;
  // The operands as numbers (0 for what is not one).
  std::vector<double> numbers() const;
};

std::vector<ContentOp> pageOps(QPDFObjectHandle page);
// A resource of the page: /ColorSpace, /Font, /XObject by name ("/CS0").
QPDFObjectHandle resource(QPDFObjectHandle page, const std::string& kind, const std::string& name);
std::vector<double> numbers(QPDFObjectHandle array);
std::string readFileBytes(const std::string& path);
// Runs the command; its standard output, and its exit status in *status.
std::string runCommand(const std::string& cmd, int* status);

}  // namespace host::testing
