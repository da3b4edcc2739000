// Runs build/bin/varda under a fault: a file-size limit (a full disk as the
// program sees it: writes past it fail with EFBIG), extra environment (a
// private TMPDIR), or a signal sent after a delay.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"

struct Fault {
  long fileSizeLimit = -1;       // bytes; -1: none
  std::vector<std::string> env;  // NAME=VALUE, added to the environment
  int signal = 0;                // sent after delayMicros when not 0
  long delayMicros = 0;
};

CliResult RunVardaUnder(const std::vector<std::string>& args, const Fault& fault);

// Names of the entries of a folder and its subfolders, relative to it, sorted.
std::vector<std::string> Listing(const std::filesystem::path& folder);

// A data file of labels and their composition by keys with one name edited
// (Julia Berg -> Julia Bergman), so that writeback has a change to save:
// dir/a.csv and dir/done.svg.
void EditedComposition(const std::filesystem::path& dir);
