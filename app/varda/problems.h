// What a run finds that the print would get wrong, one line each, naming the
// record and the frame where there is one. Every detector adds to one list:
// `check` prints the list and fails when it is not empty; `paginate` prints
// each line as a warning, and under --strict stops at the first. A new
// detector is a function of the template (findTemplateProblems) or of a
// composed page (PageChecks::find) that adds its lines to the list.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/document/document.h"
#include "template_scan.h"

namespace varda_cli {

class Problems {
 public:
  using Sink = std::function<void(const std::string& line)>;
  explicit Problems(Sink sink) : sink_(std::move(sink)) {}
  // A line already added is not repeated (a font, a fixed image).
  void add(const std::string& line);
  int count() const { return static_cast<int>(seen_.size()); }

 private:
  Sink sink_;
  std::set<std::string> seen_;
};

using Records = std::vector<std::vector<std::optional<std::string>>>;

// Before composing, from the template: field tags whose column does not
// exist, loose frames that will be units of their own, fonts that are not
// installed (with the font set instead).
void findTemplateProblems(const host::Document& doc, const std::vector<TagUse>& uses,
                          const std::vector<std::string>& titles, Problems& out);

// Why an image value of a record cannot be placed, as the merge resolves it
// (a path not beginning with "/" is in the data folder): the file is missing,
// not a file, not an image, damaged, over the pixel limit, or the value is a
// web address (never fetched). Empty when it can. Each file is decoded once.
class ImageJudge {
 public:
  explicit ImageJudge(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}
  std::string problem(const std::string& value);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> verdicts_;
};

// What a composed page shows that the print gets wrong: text that overflows
// its frame, code data the code plug-in refused, whose column is empty or that
// is longer than the merge hands over (looked for only when codes),
// and image files that were not placed or will not draw. Built once a run.
class PageChecks {
 public:
  struct Inputs {
    bool codes = false;
    std::vector<TagUse> uses;  // the template's, for the frames' names
    std::vector<std::string> titles;
    Records values;  // list order; read only when images or codes name a column (whole for codes)
    std::map<int, int> positionOf;  // "QVTagID" index -> position in the list, from 1
    std::filesystem::path dataFolder;
  };
  explicit PageChecks(Inputs in) : in_(std::move(in)), judge_(in_.dataFolder) {}
  void find(host::Document& doc, Problems& out);
  // "record 3" for a "QVTagID" index.
  std::string recordName(int index) const;

 private:
  void image(const ArtObject& art, const host::Tag& tag, bool placed, Problems& out);
  void codeData(const ArtObject& art, const host::Tag& tag, Problems& out);
  // The value of the record of "QVTagID" index in the column titled column
  // ("" when it has none); none when the record or the column is unknown.
  std::optional<std::string> recordValue(int index, const std::string& column) const;
  // The record of "QVTagID" index has no value in the column titled column.
  bool emptyValue(int index, const std::string& column) const;
  // The name of the template's frame holding tagText at the bounds the tag
  // record keeps; otherwise when there is none.
  std::string templateFrame(const std::string& tagText, const host::Tag& tag,
                            std::string otherwise) const;
  Inputs in_;
  ImageJudge judge_;
};

}  // namespace varda_cli
