#include "commands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "composed_problems.h"
#include "host/svg/svg.h"
#include "host/ui/encoding.h"
#include "inspect.h"
#include "merge_palette.h"
#include "merge_run.h"
#include "order_pages.h"
#include "page_writer.h"
#include "progress.h"
#include "template_scan.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

int fail(const char* command, const Failure& f) {
  std::cerr << "varda " << command << ": " << f.message << "\n";
  return f.status;
}

int unavailable(const char* command, const std::string& what) {
  return fail(command,
              {what + " is not available in this build of the merge plug-in", kUnavailable});
}

bool writableOutput(const std::string& path, Failure* failure) {
  if (!knownOutput(path)) {
    *failure = {"output " + path + ": unknown output type (use .pdf, .svg or .png)", kUsage};
    return false;
  }
  const fs::path folder = fs::absolute(path).parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    *failure = {"output " + path + ": the folder " + folder.string() + " does not exist", kFailed};
    return false;
  }
  return true;
}

// The print settings, which only a PDF can carry.
bool pdfOptionsOf(const PrintOptions& p, const std::string& output, host::pdf::PdfOptions* pdf,
                  Failure* failure) {
  const bool any = p.pdfx || p.bleedMm > 0 || p.marks;
  if (any && fs::path(output).extension() != ".pdf") {
    *failure = {"output " + output + ": --pdfx, --bleed and --marks need a PDF output", kUsage};
    return false;
  }
  pdf->pdfx = p.pdfx;
  pdf->bleed = p.bleedMm * 72 / 25.4;
  pdf->marks = p.marks;
  pdf->title = fs::path(output).stem().string();
  return true;
}

MergeSettings settingsOf(const CommonOptions& c) {
  MergeSettings s;
  s.english = c.english;
  return s;
}

// The flyout texts in the plug-in's language.
std::string writeBackText(bool english) {
  return english ? "Save changes to CSV data in VARDA...." : "データに戻す...";
}
std::string saveText(bool english) {
  return english ? "Save" : "保存";
}
std::string saveAsText(bool english) {
  return english ? "Save As ..." : "別名で保存...";
}

// After a composition: real composition leaves each composed frame its
// template ("QVTag"); art that only carries the record's number was marked by
// a plug-in that cannot compose yet.
bool composedCheck(const char* command, const host::Document& doc, Failure* failure) {
  const ComposedArt c = composedArt(doc);
  if (c.marked == 0) {
    *failure = {"nothing was composed", kFailed};
    return false;
  }
  if (c.withTemplate == 0) {
    *failure = {std::string("composition (") + command +
                    ") is not available in this build of the merge plug-in: records were "
                    "assigned but no frame was composed",
                kUnavailable};
    return false;
  }
  return true;
}

// Boots the plug-ins with the template (when given) and the data opened.
bool boot(MergeRun& run, const std::string& templatePath, const std::string& dataPath,
          Failure* failure) {
  if (!templatePath.empty() && !run.openTemplate(templatePath, failure)) return false;
  if (!run.start(failure)) return false;
  // The palette refreshes its enabled states on the timer, as it does for a person.
  run.session().host().advance(30);
  if (!run.openData(dataPath, failure)) return false;
  run.session().host().advance(30);
  return true;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  return bytes;
}

bool emptyValue(const std::vector<std::optional<std::string>>& values, int column) {
  const auto c = static_cast<size_t>(column);
  return column < 0 || c >= values.size() || !values[c] || values[c]->empty();
}

using RecordValues = std::vector<std::vector<std::optional<std::string>>>;

// Composes every record with the real plug-ins, page after page, and prints
// one line for each frame that overflows and each code tag whose data the
// companion plug-in refused or whose column is empty for the record (values:
// the records as runCheck read them). Returns the lines printed; a run that
// could not compose sets *failure.
int checkComposition(MergeRun& run, MergePalette& palette, const std::string& templatePath,
                     const std::vector<TagUse>& uses, const RecordValues& values, bool english,
                     Failure* failure) {
  *failure = {"", kOk};
  const int records = palette.recordCount();
  if (records == 0) return 0;
  const int units = countUnits(*run.session().current());
  if (units < 2) {
    std::cerr << "varda check: overflow and code data not checked: the template has " << units
              << " unit(s) with a tag; composing by order needs at least two\n";
    return 0;
  }
  auto loaded = [&](const char* name) {
    const host::LoadedPlugin* p = run.session().host().plugin(name);
    return p != nullptr && p->started;
  };
  const bool codes = loaded("VARDABarcode") && loaded("VARDAQRCode");
  if (!codes && std::any_of(uses.begin(), uses.end(),
                            [](const TagUse& u) { return u.kind == TagUse::Kind::Barcode; }))
    std::cerr << "varda check: code data not checked: the code plug-ins VARDABarcode.so and "
                 "VARDAQRCode.so are not both loaded\n";
  // "QVTagID" holds the record's index; the lines name its position in the list.
  std::map<int, int> positionOf;
  for (int p = 0; p < records; ++p) positionOf[palette.recordIndex(p)] = p + 1;
  auto record = [&](int index) {
    const auto it = positionOf.find(index);
    return it == positionOf.end() ? std::string("record ?")
                                  : "record " + std::to_string(it->second);
  };
  // A code tag whose column is empty for the record leaves a placeholder as a
  // refused one does.
  const std::vector<std::string> titles = palette.titles();
  auto emptyCode = [&](int index, const std::string& column) {
    const auto at = positionOf.find(index);
    const auto title = std::find(titles.begin(), titles.end(), column);
    if (at == positionOf.end() || title == titles.end() ||
        static_cast<size_t>(at->second) > values.size())
      return false;
    return emptyValue(values[static_cast<size_t>(at->second - 1)],
                      static_cast<int>(title - titles.begin()));
  };
  int found = 0;
  const OrderPages pages{templatePath, 1, records, units, english};
  Failure f;
  const bool ok = composeByOrder(
      run, palette, pages,
      [&](host::Document& doc, int, int from, int, Failure* pageFailure) {
        if (from == 1 && !composedCheck("check", doc, pageFailure)) return false;
        for (const ComposedProblem& p : composedProblems(doc, codes)) {
          // The tag kept on art is platform-encoded.
          const std::string tag = host::cp932_to_utf8(p.tag);
          if (p.kind == ComposedProblem::Kind::Overflow)
            std::cout << record(p.record) << ", frame " << p.frame
                      << ": the text overflows its frame\n";
          else if (const std::string column = codeDataColumn(tag); emptyCode(p.record, column))
            std::cout << record(p.record) << ", frame " << p.frame << ": " << tag
                      << ": the column \"" << column << "\" is empty: no code is drawn\n";
          else
            std::cout << record(p.record) << ", frame " << p.frame << ": " << tag
                      << ": the code plug-in refused the data\n";
          ++found;
        }
        return true;
      },
      &f);
  if (!ok) *failure = f;
  return found;
}

}  // namespace

bool parseRange(const std::string& text, int* start, int* end) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) return false;
  auto number = [](const std::string& s, int fallback, int* out) {
    if (s.empty()) {
      *out = fallback;
      return true;
    }
    if (s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    *out = std::stoi(s);
    return *out >= 1;
  };
  if (!number(text.substr(0, colon), 1, start)) return false;
  if (!number(text.substr(colon + 1), 999999999, end)) return false;
  return *start <= *end;
}

int runInspect(const InspectOptions& o) {
  Failure f;
  if (!readable(o.docPath, "document", &f)) return fail("inspect", f);
  host::svg::ReadResult r = host::svg::readSvgFile(o.docPath);
  if (!r.doc) return fail("inspect", {"document " + r.error, kFailed});
  if (o.json)
    std::cout << inspectJson(*r.doc).dump(2) << "\n";
  else
    std::cout << inspectText(*r.doc);
  return kOk;
}

int runPaginate(const PaginateOptions& o, const CommonOptions& c) {
  const char* cmd = "paginate";
  Failure f;
  const bool byOrder = o.by == "order";
  int first = 1, last = 999999999;
  if (!o.records.empty() && !parseRange(o.records, &first, &last))
    return fail(cmd, {"--records " + o.records +
                          ": expected START:END, positions from 1 with "
                          "START not after END",
                      kUsage});
  if (!byOrder && (!o.records.empty() || o.from))
    return fail(cmd, {"--records and --from apply to --by order only", kUsage});
  if (o.from && !o.records.empty())
    return fail(cmd, {"give --from or --records, not both", kUsage});
  if (o.from) first = *o.from;
  host::pdf::PdfOptions pdf;
  if (!writableOutput(o.output, &f) || !pdfOptionsOf(o.print, o.output, &pdf, &f))
    return fail(cmd, f);
  if (!readable(o.templatePath, "template", &f) || !readable(o.dataPath, "data file", &f))
    return fail(cmd, f);

  MergeSettings s = settingsOf(c);
  s.textOnly = o.textOnly;
  s.fitOverflow = o.fitOverflow;
  s.direction = o.direction.value_or(0);
  s.fromSelected = byOrder;  // each page starts at the entry selected for it
  MergeRun run(c.pluginDir, s);
  if (!boot(run, o.templatePath, o.dataPath, &f)) return fail(cmd, f);
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its record list)");
  const int records = palette.recordCount();
  if (records == 0) return fail(cmd, {"data file " + o.dataPath + ": no records", kFailed});

  std::string error;
  if (!byOrder) {
    Progress progress(records, c.quiet);
    const ASErr e = run.session().host().actions().play("KVX_VARDA_AutoFormByKey", 0, nullptr);
    run.reportDialogs();
    if (e != 0)
      return fail(
          cmd,
          {"the \"KVX_VARDA_AutoFormByKey\" action failed with " + host::format_error(e), kFailed});
    if (!composedCheck(cmd, *run.session().current(), &f)) return fail(cmd, f);
    progress.update(records);
    PageWriter writer(o.output, false, pdf);
    if (!writer.add(*run.session().current(), 1, &error) || !writer.close(&error))
      return fail(cmd, {error, kFailed});
    return kOk;
  }

  const int units = countUnits(*run.session().current());
  if (units < 2)
    return fail(cmd, {"template " + o.templatePath + ": " + std::to_string(units) +
                          " unit(s) with a tag; pagination by order needs at least two",
                      kFailed});
  last = std::min(last, records);
  if (first > records)
    return fail(cmd, {"the list has " + std::to_string(records) + " records; " +
                          std::to_string(first) + " is past its end",
                      kFailed});

  PageWriter writer(o.output, true, pdf);
  Progress progress(last - first + 1, c.quiet);
  const OrderPages pages{o.templatePath, first, last, units, c.english};
  const bool ok = composeByOrder(
      run, palette, pages,
      [&](host::Document& doc, int page, int from, int through, Failure* failure) {
        if (from == first && !composedCheck(cmd, doc, failure)) return false;
        if (!writer.add(doc, page, &error)) {
          *failure = {error, kFailed};
          return false;
        }
        progress.update(through - first + 1);
        return true;
      },
      &f);
  if (!ok) return fail(cmd, f);
  progress.finish();
  if (!writer.close(&error)) return fail(cmd, {error, kFailed});
  return kOk;
}

int runCompose(const ComposeOptions& o, const CommonOptions& c) {
  const char* cmd = "compose";
  Failure f;
  host::pdf::PdfOptions pdf;
  if (!writableOutput(o.output, &f) || !pdfOptionsOf(o.print, o.output, &pdf, &f))
    return fail(cmd, f);
  if (!readable(o.templatePath, "template", &f) || !readable(o.dataPath, "data file", &f))
    return fail(cmd, f);
  MergeRun run(c.pluginDir, settingsOf(c));
  if (!boot(run, o.templatePath, o.dataPath, &f)) return fail(cmd, f);
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its record list)");
  if (o.record > palette.recordCount())
    return fail(cmd, {"--record " + std::to_string(o.record) + ": the list has " +
                          std::to_string(palette.recordCount()) + " records",
                      kFailed});
  if (!palette.drop(o.record - 1, o.x, o.y))
    return fail(cmd, {"the record could not be dragged onto the artwork", kFailed});
  run.reportDialogs();
  if (!composedCheck(cmd, *run.session().current(), &f)) return fail(cmd, f);
  std::string error;
  PageWriter writer(o.output, false, pdf);
  if (!writer.add(*run.session().current(), 1, &error) || !writer.close(&error))
    return fail(cmd, {error, kFailed});
  return kOk;
}

int runWriteback(const WritebackOptions& o, const CommonOptions& c) {
  const char* cmd = "writeback";
  Failure f;
  if (o.inPlace == !o.output.empty())
    return fail(cmd, {"give either -o NEW.csv or --in-place", kUsage});
  if (!readable(o.composedPath, "document", &f) || !readable(o.dataPath, "data file", &f))
    return fail(cmd, f);
  MergeRun run(c.pluginDir, settingsOf(c));
  if (!boot(run, o.composedPath, o.dataPath, &f)) return fail(cmd, f);
  // Only frames that keep their template ("QVTag") can give their text back.
  if (composedArt(*run.session().current()).withTemplate == 0)
    return fail(cmd, {"document " + o.composedPath + ": no composed frame, nothing to write back",
                      kFailed});
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its flyout menu)");
  if (!palette.choose(writeBackText(c.english)))
    return fail(cmd,
                {"the palette's flyout has no enabled entry \"" + writeBackText(c.english) + "\"",
                 kFailed});
  run.reportDialogs();
  run.session().host().advance(30);
  if (o.inPlace) {
    if (!palette.choose(saveText(c.english)))
      return fail(cmd, {"nothing to save: the plug-in took no change back into the data", kFailed});
  } else {
    run.session().chooser().save_as(fs::absolute(o.output));
    if (!palette.choose(saveAsText(c.english)))
      return fail(
          cmd,
          {"the palette's flyout has no enabled entry \"" + saveAsText(c.english) + "\"", kFailed});
  }
  run.reportDialogs();
  return kOk;
}

int runData(const DataOptions& o, const CommonOptions& c) {
  const char* cmd = "data";
  Failure f;
  if (!readable(o.dataPath, "data file", &f)) return fail(cmd, f);
  MergeRun run(c.pluginDir, settingsOf(c));
  if (!boot(run, "", o.dataPath, &f)) return fail(cmd, f);
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its record list)");
  if (palette.titles().empty())
    return fail(
        cmd,
        {"data file " + o.dataPath + ": the merge plug-in read no column titles from it", kFailed});
  nlohmann::json j;
  j["titles"] = palette.titles();
  nlohmann::json records = nlohmann::json::array();
  for (const auto& values : palette.records()) {
    nlohmann::json row = nlohmann::json::array();
    for (const auto& v : values) row.push_back(v ? nlohmann::json(*v) : nullptr);
    records.push_back(std::move(row));
  }
  j["records"] = std::move(records);
  // The plug-in keeps the line end it found to itself; a copy saved through
  // "Save As ..." is written with it.
  const fs::path copy = run.profile() / "copy.csv";
  run.session().chooser().save_as(copy);
  if (!palette.choose(saveAsText(c.english)) || !fs::exists(copy))
    return fail(cmd,
                {"the plug-in did not save a copy of the data (its line end is unknown)", kFailed});
  const std::string saved = readAll(copy);
  const size_t end = saved.find_first_of("\r\n");
  j["lineEnd"] = end == std::string::npos             ? ""
                 : saved[end] == '\n'                 ? "\n"
                 : saved.compare(end, 2, "\r\n") == 0 ? "\r\n"
                                                      : "\r";
  j["messages"] = run.messages();
  if (o.json) {
    std::cout << j.dump(2) << "\n";
    return kOk;
  }
  const std::string lineEnd = j["lineEnd"].get<std::string>();
  std::cout << j["titles"].size() << " columns, " << j["records"].size() << " records, line end "
            << (lineEnd == "\r\n" ? "CR LF"
                : lineEnd == "\r" ? "CR"
                : lineEnd == "\n" ? "LF"
                                  : "none")
            << "\n";
  for (const auto& t : j["titles"]) std::cout << "  " << t.get<std::string>() << "\n";
  for (const auto& r : j["records"]) std::cout << r.dump() << "\n";
  return kOk;
}

int runCheck(const CheckOptions& o, const CommonOptions& c) {
  const char* cmd = "check";
  Failure f;
  if (!readable(o.templatePath, "template", &f) || !readable(o.dataPath, "data file", &f))
    return fail(cmd, f);
  // Composed as pagination by order composes, without fitting overflowing
  // text, so that what would overflow stays visible.
  MergeSettings s = settingsOf(c);
  s.fitOverflow = false;
  s.fromSelected = true;
  MergeRun run(c.pluginDir, s);
  if (!boot(run, o.templatePath, o.dataPath, &f)) return fail(cmd, f);
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its column titles)");
  const std::vector<std::string> titles = palette.titles();
  auto column = [&](const std::string& name) -> int {
    for (size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == name) return static_cast<int>(i);
    return -1;
  };
  const fs::path dataFolder = fs::absolute(o.dataPath).parent_path();
  int found = 0;
  std::optional<RecordValues> records;
  const std::vector<TagUse> uses = tagUses(*run.session().current());
  for (const TagUse& u : uses) {
    if (u.column.empty()) {
      if (u.kind == TagUse::Kind::Image && !fs::exists(dataFolder / u.fixedPath)) {
        std::cout << "frame " << u.frame << ": " << u.tag << ": the image file "
                  << (dataFolder / u.fixedPath).string() << " is missing\n";
        ++found;
      }
      continue;
    }
    const int col = column(u.column);
    if (col < 0) {
      std::cout << "frame " << u.frame << ": " << u.tag << ": no column is titled \"" << u.column
                << "\"\n";
      ++found;
      continue;
    }
    if (u.kind == TagUse::Kind::Field) continue;
    if (!records) records = palette.records();  // code values are looked at once composed
    if (u.kind != TagUse::Kind::Image) continue;
    for (size_t i = 0; i < records->size(); ++i) {
      const auto& values = (*records)[i];
      if (emptyValue(values, col)) continue;  // a record without an image
      fs::path image = *values[static_cast<size_t>(col)];
      if (image.is_relative()) image = dataFolder / image;
      if (!fs::exists(image)) {
        std::cout << "record " << i + 1 << ", frame " << u.frame << ": " << u.tag
                  << ": the image file " << image.string() << " is missing\n";
        ++found;
      }
    }
  }
  found += checkComposition(run, palette, o.templatePath, uses, records ? *records : RecordValues(),
                            c.english, &f);
  if (f.status != kOk) return fail(cmd, f);
  return found == 0 ? kOk : kFailed;
}

}  // namespace varda_cli
