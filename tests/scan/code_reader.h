// Codes read back from what was drawn, by zxing-cpp: never by our own code,
// so that a test proves a scanner reads what the data said.
#pragma once

#include <string>
#include <vector>

#include "host/document/document.h"

typedef struct _cairo_surface cairo_surface_t;

namespace code_reader {

struct ReadCode {
  std::string format;  // zxing's name: "EAN-13", "Code128", "QRCode", ...
  std::string text;    // the content as UTF-8, by its ECI or guessed character set
  std::string bytes;   // the content's bytes as the symbol holds them
  bool eci = false;    // the symbol names its character set
};

// Every code zxing finds on an image surface (ARGB32 or RGB24).
std::vector<ReadCode> ReadSurface(cairo_surface_t* surface);

// Every code zxing finds in a PNG file (none when it cannot be read).
std::vector<ReadCode> ReadPng(const std::string& path);

// The document drawn as the PDF and PNG writers draw it, on white, at dpi,
// then read.
std::vector<ReadCode> ReadDocument(const host::Document& doc, double dpi = 300);

// "QRCode \"text\"" lines, for failure messages.
std::string Describe(const std::vector<ReadCode>& codes);

}  // namespace code_reader
