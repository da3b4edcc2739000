#include "commands.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "composed_problems.h"
#include "document_outline.h"
#include "host/image/image_info.h"
#include "host/svg/svg.h"
#include "join.h"
#include "merge_palette.h"
#include "merge_run.h"
#include "order_pages.h"
#include "output_guard.h"
#include "page_writer.h"
#include "paginate_jobs.h"
#include "problems.h"
#include "progress.h"
#include "saved_list.h"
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
  host::image::setMaxPixels(c.maxMegapixels * 1'000'000);
  s.encoding = c.encoding == "utf-8"   ? host::datafile::EncodingChoice::kUTF8
               : c.encoding == "cp932" ? host::datafile::EncodingChoice::kCP932
                                       : host::datafile::EncodingChoice::kAuto;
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

// The OK / Cancel message dialog (English: + 1000), in which Save asks before
// it writes over a data file that was not read in full.
constexpr int kOkCancelDialog = 16151;

// Whether a dialog shown from position `from` of the log asked OK or Cancel
// and went unanswered.
bool unansweredQuestion(MergeRun& run, size_t from, bool english) {
  const auto& shown = run.session().host().ui().driver().dialogs();
  for (size_t i = from; i < shown.size(); ++i)
    if (shown[i].id == kOkCancelDialog + (english ? 1000 : 0) && !shown[i].answered) return true;
  return false;
}

// The plug-in reads tags in Shift-JIS: a tag (an image path, a column's
// name) holding a character that Shift-JIS lacks would silently lose it.
bool tagsHaveShiftJISForms(const host::Document& doc, const std::string& templatePath,
                           Failure* failure) {
  for (const TagUse& u : tagUses(doc)) {
    host::datafile::FileEncoding unused;
    host::datafile::Problem p;
    if (host::datafile::DataFiles::toCp932(u.tag, host::datafile::EncodingChoice::kUTF8, &unused,
                                           &p))
      continue;
    p.line = 0;  // the position inside the tag says nothing here
    *failure = {"template " + templatePath + ": frame " + u.frame + ": the tag " + u.tag + ": " +
                    host::datafile::describe(p),
                kFailed};
    return false;
  }
  return true;
}

void warnAll(const char* cmd, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    std::cerr << "varda " << cmd << ": warning: " << line << "\n";
}

// Boots the plug-ins with the template (when given) and the data opened.
bool boot(MergeRun& run, const std::string& templatePath, const std::string& dataPath,
          Failure* failure) {
  if (!templatePath.empty() && !run.openTemplate(templatePath, failure)) return false;
  if (!templatePath.empty() &&
      !tagsHaveShiftJISForms(*run.session().current(), templatePath, failure))
    return false;
  if (!run.start(failure)) return false;
  // The palette refreshes its enabled states on the timer, as it does for a person.
  run.session().host().advance(kPluginTimerTicks);
  if (!run.openData(dataPath, failure)) return false;
  run.session().host().advance(kPluginTimerTicks);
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

bool codePluginsLoaded(MergeRun& run) {
  auto loaded = [&](const char* name) {
    const host::LoadedPlugin* p = run.session().host().plugin(name);
    return p != nullptr && p->started;
  };
  return loaded("VARDABarcode") && loaded("VARDAQRCode");
}

bool hasBarcodeTags(const std::vector<TagUse>& uses) {
  return std::any_of(uses.begin(), uses.end(),
                     [](const TagUse& u) { return u.kind == TagUse::Kind::kBarcode; });
}

// Without the code plug-ins every code tag would print as nothing: refused.
bool codesDrawable(MergeRun& run, const std::vector<TagUse>& uses, Failure* failure) {
  if (!hasBarcodeTags(uses) || codePluginsLoaded(run)) return true;
  *failure = {
      "the template has code tags, and the code plug-ins VARDABarcode.so and "
      "VARDAQRCode.so are not both loaded: no code could be drawn",
      kUnavailable};
  return false;
}

bool hasImageColumns(const std::vector<TagUse>& uses) {
  return std::any_of(uses.begin(), uses.end(), [](const TagUse& u) {
    return u.kind == TagUse::Kind::kImage && !u.column.empty();
  });
}

// The record list whole, as the plug-in saves a copy of it ("Save As ...");
// the values in it are not cut as the list draws them. Saving moves the
// plug-in onto the copy. Nothing, with why, when there is no copy to read.
std::optional<SavedList> savedCopy(MergeRun& run, MergePalette& palette, bool english,
                                   std::string* why) {
  const fs::path copy = run.profile() / "copy.csv";
  run.session().chooser().saveAs(copy);
  if (!palette.choose(saveAsText(english)) || !fs::exists(copy)) {
    *why = "the plug-in did not save a copy of the data";
    return std::nullopt;
  }
  std::optional<SavedList> saved =
      readSavedList(readAll(copy), run.session().dataFiles().encodingOf(copy.string()));
  if (!saved || saved->rows.empty()) {
    *why = "the plug-in's copy of the data could not be read back";
    return std::nullopt;
  }
  return saved;
}

// A value as long as the most the list draws of one (255 bytes of CP932, no
// longer in UTF-8) may have been cut.
bool mayBeCut(const Records& values) {
  for (const auto& row : values)
    for (const auto& v : row)
      if (v && v->size() >= 254) return true;
  return false;
}

// The checks of composed pages, with what they need of the run.
PageChecks pageChecks(MergeRun& run, MergePalette& palette, const std::vector<TagUse>& uses,
                      const std::vector<std::string>& titles, const std::string& dataPath,
                      bool textOnly, bool english) {
  PageChecks::Inputs in;
  in.codes = codePluginsLoaded(run);
  in.uses = uses;
  in.titles = titles;
  // Read once: image paths and code data are looked up by record.
  if ((!textOnly && hasImageColumns(uses)) || hasBarcodeTags(uses)) in.values = palette.records();
  if (in.codes && hasBarcodeTags(uses) && mayBeCut(in.values)) {
    // The list draws at most 255 bytes of a value, and code data may be longer:
    // the values whole from a copy the plug-in saves, in list order. Saving
    // moves the plug-in to the copy, so the data file is opened again.
    std::string why;
    const std::optional<SavedList> saved = savedCopy(run, palette, english, &why);
    if (saved && saved->rows.size() == in.values.size() + 1)
      for (size_t r = 0; r < in.values.size(); ++r)
        for (size_t v = 0; v < in.values[r].size() && v < saved->rows[r + 1].size(); ++v)
          if (!saved->rows[r + 1][v].empty()) in.values[r][v] = saved->rows[r + 1][v];
    Failure reopened;
    run.setEcho(false);  // what opening shows was shown when the run began
    run.openData(dataPath, &reopened);
    run.setEcho(true);
    run.session().host().advance(kPluginTimerTicks);
  }
  // "QVTagID" holds the record's index; lines name its position in the list.
  for (int p = 0; p < palette.recordCount(); ++p) in.positionOf[palette.recordIndex(p)] = p + 1;
  in.dataFolder = fs::absolute(dataPath).parent_path();
  return PageChecks(std::move(in));
}

// How many records were composed into the document.
int composedRecords(const host::Document& doc) {
  std::set<std::string> indices;
  doc.forEachArt([&](ArtObject* a) {
    if (const host::Tag* t = a->findTag("QVTagID")) indices.insert(t->value);
  });
  return static_cast<int>(indices.size());
}

// "OUT.pdf", or "OUT-0001.svg to OUT-0012.svg" for numbered pages.
std::string outputNames(const std::string& path, bool numbered, int firstPage, int pages) {
  if (!numbered || fs::path(path).extension() == ".pdf") return path;
  const std::string first = PageWriter::numbered(path, firstPage);
  return pages <= 1 ? first : first + " to " + PageWriter::numbered(path, firstPage + pages - 1);
}

// False, with the message, when the output is one of the guarded inputs.
bool outputAllowed(const InputGuard& guard, const std::string& output, Failure* failure) {
  const std::string refused = guard.refusal(output);
  if (!refused.empty()) *failure = {refused, kFailed};
  return refused.empty();
}

// The template and the data file are the inputs every composing command
// has; the placed images join as pages are composed.
bool guardInputs(const std::string& templatePath, const std::string& dataPath,
                 const std::string& output, const CommonOptions& c, InputGuard* guard,
                 Failure* failure) {
  if (!readable(templatePath, "template", failure, c.documentLimit) ||
      !readable(dataPath, "data file", failure))
    return false;
  guard->add(templatePath, "the template");
  guard->add(dataPath, "the data file");
  return outputAllowed(*guard, output, failure);
}

// The images the template itself places, before any composing.
bool guardPlaced(MergeRun& run, const std::string& output, InputGuard* guard, Failure* failure) {
  guard->addPlaced(*run.session().current());
  return outputAllowed(*guard, output, failure);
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
  if (!number(text.substr(colon + 1), kListEnd, end)) return false;
  return *start <= *end;
}

int runInspect(const InspectOptions& o, const CommonOptions& c) {
  Failure f;
  if (!readable(o.docPath, "document", &f, c.documentLimit)) return fail("inspect", f);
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
  int first = 1, last = kListEnd;
  if (!o.records.empty() && !parseRange(o.records, &first, &last))
    return fail(cmd, {"--records " + o.records +
                          ": expected START:END, positions from 1 with "
                          "START not after END",
                      kUsage});
  if (!byOrder && (!o.records.empty() || o.from || !o.shard.empty()))
    return fail(cmd, {"--records, --from and --shard apply to --by order only", kUsage});
  if (o.from && !o.records.empty())
    return fail(cmd, {"give --from or --records, not both", kUsage});
  if (o.from) first = *o.from;
  int shardIndex = 1, shardCount = 1;
  if (!o.shard.empty() && !parseShard(o.shard, &shardIndex, &shardCount, &f)) return fail(cmd, f);
  host::pdf::PdfOptions pdf;
  InputGuard guard;
  if (!writableOutput(o.output, &f) || !pdfOptionsOf(o.print, o.output, &pdf, &f) ||
      !guardInputs(o.templatePath, o.dataPath, o.output, c, &guard, &f))
    return fail(cmd, f);

  MergeSettings s = settingsOf(c);
  s.textOnly = o.textOnly;
  s.fitOverflow = o.fitOverflow;
  s.direction = o.direction.value_or(0);
  s.fromSelected = byOrder;  // each page starts at the entry selected for it
  MergeRun run(c.pluginDir, s);
  // A worker's parent has shown what booting shows.
  run.setEcho(!o.worker.active());
  if (!boot(run, o.templatePath, o.dataPath, &f) || !guardPlaced(run, o.output, &guard, &f))
    return fail(cmd, f);
  run.setEcho(true);
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its record list)");
  const int records = palette.recordCount();
  if (records == 0) return fail(cmd, {"data file " + o.dataPath + ": no records", kFailed});

  // Everything `check` would find is a warning here; --strict makes it an error.
  Problems problems([&](const std::string& line) {
    std::cerr << "varda " << cmd << ": warning: " << line << "\n";
  });
  const auto strictStop = [&](Failure* failure) {
    if (!o.strict || problems.count() == 0) return false;
    *failure = {"stopped (--strict) on the problem(s) above; the output is not complete", kFailed};
    return true;
  };
  const std::vector<TagUse> uses = tagUses(*run.session().current());
  const std::vector<std::string> titles = palette.titles();
  // A worker's parent has looked at the template.
  if (!o.worker.active()) {
    if (!codesDrawable(run, uses, &f)) return fail(cmd, f);
    for (const std::string& w : run.templateWarnings()) problems.add(w);
    findTemplateProblems(*run.session().current(), uses, titles, problems);
  }
  if (strictStop(&f)) return fail(cmd, f);
  PageChecks checks = pageChecks(run, palette, uses, titles, o.dataPath, o.textOnly, c.english);
  std::string error;
  const bool numbered = byOrder;
  auto summary = [&](int composed, int firstPage, int pages, int blank) {
    if (c.quiet) return;
    std::cout << "varda " << cmd << ": " << composed << (composed == 1 ? " record" : " records")
              << " on " << pages << (pages == 1 ? " page" : " pages");
    if (blank > 0) std::cout << " (" << blank << " unit(s) without a record left blank)";
    if (problems.count() > 0) std::cout << ", " << problems.count() << " warning(s)";
    std::cout << ": " << outputNames(o.output, numbered, firstPage, pages) << "\n";
  };

  if (!byOrder) {
    Progress progress(records, c.quiet);
    const ASErr e = run.session().host().actions().play("KVX_VARDA_AutoFormByKey", 0, nullptr);
    run.reportDialogs();
    if (e != 0)
      return fail(
          cmd,
          {"the \"KVX_VARDA_AutoFormByKey\" action failed with " + host::formatError(e), kFailed});
    host::Document& doc = *run.session().current();
    if (!composedCheck(cmd, doc, &f)) return fail(cmd, f);
    progress.update(records);
    progress.finish();
    // A unit whose key matches no record would print its raw tags.
    const int blank = hideUncomposedUnits(doc);
    if (blank > 0)
      problems.add(std::to_string(blank) +
                   " unit(s) whose key tag matches no record are left blank");
    checks.find(doc, problems);
    if (strictStop(&f)) return fail(cmd, f);
    PageWriter writer(o.output, false, o.dpi, &guard, pdf);
    if (!writer.add(doc, 1, &error) || !writer.close(&error)) return fail(cmd, {error, kFailed});
    summary(composedRecords(doc), 1, 1, 0);
    return kOk;
  }

  const int units = countUnits(*run.session().current());
  if (units == 0)
    return fail(cmd, {"template " + o.templatePath +
                          ": no unit holds a text frame with a tag, nothing to compose into",
                      kFailed});
  last = std::min(last, records);
  if (first > records)
    return fail(cmd, {"the list has " + std::to_string(records) + " records; " +
                          std::to_string(first) + " is past its end",
                      kFailed});
  if (!o.shard.empty()) {
    const Slice shard = sliceOf(first, last, units, shardIndex - 1, shardCount);
    if (shard.empty()) {
      std::cerr << "varda paginate: shard " << shardIndex << "/" << shardCount
                << ": no page to compose (" << (last - first + units) / units
                << " pages in all); no output written\n";
      return kOk;
    }
    first = shard.first;
    last = shard.last;
  }
  const int jobs = o.jobs > 0 ? o.jobs : defaultJobs();
  if (jobs > 1 && last - first + 1 > units) {
    int warnings = 0;
    const int status = paginateWithJobs(o, c, first, last, units, jobs, guard, &warnings);
    if (status == kOk && !c.quiet) {
      const int firstPage = (first - 1) / units + 1, pages = (last - first) / units + 1;
      // The slices start at page boundaries: only the last page has units left.
      const int blank = pages * units - (last - first + 1);
      std::cout << "varda " << cmd << ": " << last - first + 1 << " records on " << pages
                << (pages == 1 ? " page" : " pages");
      if (blank > 0) std::cout << " (" << blank << " unit(s) without a record left blank)";
      if (problems.count() + warnings > 0)
        std::cout << ", " << problems.count() + warnings << " warning(s)";
      std::cout << ": " << outputNames(o.output, numbered, firstPage, pages) << "\n";
    }
    return status;
  }

  PageWriter writer(o.output, true, o.dpi, &guard, pdf);
  writer.setLinkBase(o.worker.outputFolder);
  Progress progress(last - first + 1, c.quiet);
  const OrderPages pages{o.templatePath, first, last, units, c.english};
  int firstPage = 0, blank = 0;
  const bool ok = composeByOrder(
      run, palette, pages,
      [&](host::Document& doc, int page, int from, int through, Failure* failure) {
        if (from == first && !composedCheck(cmd, doc, failure)) return false;
        if (firstPage == 0) firstPage = page;
        // The last page's units past the end of the list.
        if (through - from + 1 < units) blank += hideUncomposedUnits(doc);
        checks.find(doc, problems);
        // Pages written so far stay in the writer's staging folder and go with it.
        if (strictStop(failure)) return false;
        if (!writer.add(doc, page, &error)) {
          *failure = {error, kFailed};
          return false;
        }
        progress.update(through - first + 1);
        reportProgress(o.worker, through - first + 1);
        return true;
      },
      &f);
  if (!ok) return fail(cmd, f);
  progress.finish();
  if (!writer.close(&error)) return fail(cmd, {error, kFailed});
  summary(last - first + 1, firstPage, writer.pages(), blank);
  return kOk;
}

int runCompose(const ComposeOptions& o, const CommonOptions& c) {
  const char* cmd = "compose";
  Failure f;
  host::pdf::PdfOptions pdf;
  InputGuard guard;
  if (!writableOutput(o.output, &f) || !pdfOptionsOf(o.print, o.output, &pdf, &f) ||
      !guardInputs(o.templatePath, o.dataPath, o.output, c, &guard, &f))
    return fail(cmd, f);
  MergeRun run(c.pluginDir, settingsOf(c));
  if (!boot(run, o.templatePath, o.dataPath, &f) || !guardPlaced(run, o.output, &guard, &f))
    return fail(cmd, f);
  warnAll(cmd, run.templateWarnings());
  if (!codesDrawable(run, tagUses(*run.session().current()), &f)) return fail(cmd, f);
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
  PageWriter writer(o.output, false, o.dpi, &guard, pdf);
  if (!writer.add(*run.session().current(), 1, &error) || !writer.close(&error))
    return fail(cmd, {error, kFailed});
  return kOk;
}

int runWriteback(const WritebackOptions& o, const CommonOptions& c) {
  const char* cmd = "writeback";
  Failure f;
  if (o.inPlace == !o.output.empty())
    return fail(cmd, {"give either -o NEW.csv or --in-place", kUsage});
  if (!readable(o.composedPath, "document", &f, c.documentLimit) ||
      !readable(o.dataPath, "data file", &f))
    return fail(cmd, f);
  if (!o.inPlace) {
    InputGuard guard;
    guard.add(o.composedPath, "the composed document");
    guard.add(o.dataPath, "the data file", "to save into it, give --in-place");
    if (!outputAllowed(guard, o.output, &f)) return fail(cmd, f);
  }
  MergeRun run(c.pluginDir, settingsOf(c));
  if (!boot(run, o.composedPath, o.dataPath, &f)) return fail(cmd, f);
  warnAll(cmd, run.templateWarnings());
  // Only frames that keep their template ("QVTag") can give their text back.
  if (composedArt(*run.session().current()).withTemplate == 0)
    return fail(cmd, {"document " + o.composedPath + ": no composed frame, nothing to write back",
                      kFailed});
  // The merge leaves such frames as they are; the user hears which.
  for (const UnsavableEdit& e : unsavableEdits(*run.session().current()))
    std::cerr << "varda " << cmd << ": warning: record " << e.record + 1 << ", frame " << e.frame
              << ": the edited text holds \"" << e.character
              << "\", which Shift-JIS data cannot hold; it is not written back\n";
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its flyout menu)");
  if (!palette.choose(writeBackText(c.english)))
    return fail(cmd,
                {"the palette's flyout has no enabled entry \"" + writeBackText(c.english) + "\"",
                 kFailed});
  run.reportDialogs();
  run.session().host().advance(kPluginTimerTicks);
  // The entry answers only whether it was enabled; the file tells whether
  // the save happened: a save replaces the file at the path.
  const std::string target = o.inPlace ? o.dataPath : o.output;
  const FileState before = fileState(target);
  const size_t shown = run.messages().size();
  if (o.inPlace) {
    host::ui::ScriptedDriver& driver = run.session().host().ui().driver();
    const size_t dialogsBefore = driver.dialogs().size();
    if (!palette.choose(saveText(c.english)))
      return fail(cmd, {"nothing to save: the plug-in took no change back into the data", kFailed});
    // The plug-in asks before it saves over a file that was not read in full.
    if (unansweredQuestion(run, dialogsBefore, c.english)) {
      run.reportDialogs();
      if (!o.force)
        return fail(cmd, {"data file " + o.dataPath +
                              ": it was not read in full (the message above names the line), "
                              "so it is not saved over; --force saves anyway",
                          kFailed});
      driver.answer(kOkCancelDialog + (c.english ? 1000 : 0)).press(1);
      if (!palette.choose(saveText(c.english)))
        return fail(cmd,
                    {"nothing to save: the plug-in took no change back into the data", kFailed});
    }
  } else {
    run.session().chooser().saveAs(fs::absolute(o.output));
    if (!palette.choose(saveAsText(c.english)))
      return fail(
          cmd,
          {"the palette's flyout has no enabled entry \"" + saveAsText(c.english) + "\"", kFailed});
  }
  run.reportDialogs();
  const FileState after = fileState(target);
  if (!after.exists || after == before) {
    std::string why;
    for (size_t i = shown; i < run.messages().size(); ++i)
      why += (why.empty() ? "" : "; ") + run.messages()[i];
    return fail(cmd, {target + " was not saved: " +
                          (why.empty() ? std::string("the plug-in did not write it") : why),
                      kFailed});
  }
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
  // The list draws at most 255 bytes of a value and keeps its line end to
  // itself: a copy saved through "Save As ..." holds both whole.
  std::optional<SavedList> saved;
  if (palette.recordCount() > 0) {
    std::string why;
    saved = savedCopy(run, palette, c.english, &why);
    if (!saved) return fail(cmd, {why, kFailed});
  } else {
    // Without records the plug-in offers no "Save As ...": the titles are
    // the flyout's, the line end found as the plug-in finds it.
    saved = SavedList{{palette.titles()}, firstLineEnd(readAll(o.dataPath))};
  }
  nlohmann::json j;
  j["titles"] = saved->rows.front();
  nlohmann::json records = nlohmann::json::array();
  for (size_t r = 1; r < saved->rows.size(); ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (const std::string& v : saved->rows[r])
      row.push_back(v.empty() ? nlohmann::json(nullptr) : nlohmann::json(v));
    records.push_back(std::move(row));
  }
  j["records"] = std::move(records);
  j["lineEnd"] = saved->lineEnd;
  j["messages"] = run.messages();
  if (o.json) {
    std::cout << j.dump(2) << "\n";
    return kOk;
  }
  const std::string& lineEnd = saved->lineEnd;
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
  if (!readable(o.templatePath, "template", &f, c.documentLimit) ||
      !readable(o.dataPath, "data file", &f))
    return fail(cmd, f);
  // Composed as pagination by order composes, without fitting overflowing
  // text, so that what would overflow stays visible.
  MergeSettings s = settingsOf(c);
  s.fitOverflow = false;
  s.fromSelected = true;
  int first = 1, last = 1;
  if (!o.records.empty() && !parseRange(o.records, &first, &last))
    return fail(cmd, {"--records " + o.records + ": expected START:END, positions from 1", kUsage});
  MergeRun run(c.pluginDir, s);
  run.setEcho(!o.worker.active());
  if (!boot(run, o.templatePath, o.dataPath, &f)) return fail(cmd, f);
  run.setEcho(true);
  MergePalette palette(run.session(), c.english);
  if (!palette.available()) return unavailable(cmd, "the merge palette (its column titles)");
  Problems problems([](const std::string& line) { std::cout << line << "\n"; });
  const std::vector<TagUse> uses = tagUses(*run.session().current());
  const std::vector<std::string> titles = palette.titles();
  // A worker composes its slice; its parent has looked at the template.
  if (!o.worker.active()) {
    for (const std::string& w : run.templateWarnings()) problems.add(w);
    findTemplateProblems(*run.session().current(), uses, titles, problems);
  }
  const int records = palette.recordCount();
  if (o.records.empty()) last = records;
  last = std::min(last, records);
  const int units = countUnits(*run.session().current());
  if (records == 0 || first > last) return problems.count() == 0 ? kOk : kFailed;
  if (units == 0) {
    std::cerr << "varda check: overflow and code data not checked: no unit holds a text frame "
                 "with a tag\n";
    return problems.count() == 0 ? kOk : kFailed;
  }
  if (!o.worker.active() && !codePluginsLoaded(run) && hasBarcodeTags(uses))
    std::cerr << "varda check: code data not checked: the code plug-ins VARDABarcode.so and "
                 "VARDAQRCode.so are not both loaded\n";
  const int jobs = o.jobs > 0 ? o.jobs : defaultJobs();
  if (!o.worker.active() && jobs > 1 && last - first + 1 > units) {
    std::vector<std::string> lines;
    if (!checkWithJobs(o, c, first, last, units, jobs, &lines, &f))
      // A worker's failure was printed with the worker's own words.
      return f.message.empty() ? f.status : fail(cmd, f);
    for (const std::string& line : lines) problems.add(line);
    return problems.count() == 0 ? kOk : kFailed;
  }
  PageChecks checks = pageChecks(run, palette, uses, titles, o.dataPath, false, c.english);
  const OrderPages pages{o.templatePath, first, last, units, c.english};
  const bool ok = composeByOrder(
      run, palette, pages,
      [&](host::Document& doc, int, int from, int through, Failure* pageFailure) {
        if (from == first && !composedCheck("check", doc, pageFailure)) return false;
        checks.find(doc, problems);
        reportProgress(o.worker, through - first + 1);
        return true;
      },
      &f);
  if (!ok) return fail(cmd, f);
  // A worker's lines are its answer; the parent decides the status.
  if (o.worker.active()) return kOk;
  return problems.count() == 0 ? kOk : kFailed;
}

int runJoin(const JoinOptions& o) {
  const char* cmd = "join";
  Failure f;
  if (!writableOutput(o.output, &f)) return fail(cmd, f);
  const std::string ext = fs::path(o.output).extension().string();
  for (const std::string& in : o.inputs) {
    if (!readable(in, "input", &f)) return fail(cmd, f);
    if (fs::path(in).extension() != ext)
      return fail(cmd, {"input " + in + ": not a " + ext + " file like the output", kUsage});
  }
  std::string error;
  const bool ok = ext == ".pdf" ? joinPdf(o.inputs, o.output, &error)
                                : joinNumbered(o.inputs, o.output, &error);
  return ok ? kOk : fail(cmd, {error, kFailed});
}

}  // namespace varda_cli
