// The platform's data-file layer ("VARDA Data File Suite"), acquired through
// the basic suite for each call. The host converts a file's encoding; the
// plug-in only ever sees platform-encoded bytes.
#pragma once

#include <string>
#include <string_view>

#include "varda_sdk/basic.h"
#include "varda_sdk/data_file.h"

struct DataFileBytes {
  ASErr error = kSPSuiteNotFoundError;
  std::string bytes;
  VardaDataFileProblem problem{};
};

bool HasDataFileSuite(SPBasicSuite* basic);
DataFileBytes ReadDataFile(SPBasicSuite* basic, const std::string& path);
ASErr WriteDataFile(SPBasicSuite* basic, const std::string& path, const std::string& like,
                    std::string_view bytes);
