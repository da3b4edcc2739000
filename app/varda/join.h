// Joining the outputs of slices of one run into one output, in the order
// given: PDF files page after page into one PDF (read with qpdf's library), or the
// pages of numbered series (OUT-0001.svg, ...) into one series numbered from 1.
#pragma once

#include <string>
#include <vector>

namespace varda_cli {

// The parts' pages in order into out (written under a temporary name and
// renamed). False with a one-line message.
bool joinPdf(const std::vector<std::string>& parts, const std::string& out, std::string* error);

// The files in order copied to out's numbered names (out-0001.svg, ...).
// False with a one-line message; nothing of the series is left then.
bool joinNumbered(const std::vector<std::string>& files, const std::string& out,
                  std::string* error);

}  // namespace varda_cli
