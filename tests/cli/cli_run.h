// Runs build/bin/varda as a user does and keeps what it printed, for the
// end-to-end tests.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "temp_folder.h"

struct CliResult {
  int status = -1;
  std::string out, err;
};

// Runs varda with the arguments (no shell), standard input empty.
CliResult RunVarda(const std::vector<std::string>& args);
// The same for another program (found on PATH), such as poppler's tools.
CliResult RunProgram(std::vector<std::string> argv);

// The example folder (examples/NAME) of the source tree.
std::filesystem::path Example(const std::string& name);

// A fresh folder for a test that keeps its folder past one scope (a
// fixture's SetUp); the test removes it. A scope of its own takes a TempDir.
std::filesystem::path TempFolder();

// `varda inspect --json` of a document.
nlohmann::json Inspect(const std::string& path);

// Every "text" of an inspected document, in document order.
std::vector<std::string> Texts(const nlohmann::json& doc);

std::string ReadFile(const std::filesystem::path& path);
// What a shell command (a reader such as pdftotext or qpdf) prints on
// standard output; its exit status in *status when given.
std::string Shell(const std::string& command, int* status = nullptr);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Pages of a PDF file as cairo writes them ("/Type /Page" objects).
int PdfPages(const std::filesystem::path& path);

// The plug-ins of this build cannot yet do what the command needs (status 3).
constexpr int kUnavailable = 3;
