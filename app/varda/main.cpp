// varda: the merge plug-ins in batch. Each command boots the host with the
// real plug-in modules and drives them as a person would: actions, the
// palette's menus and list, dialogs answered by the scripted driver.
#include <sys/prctl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "cleanup.h"
#include "commands.h"
#include "host/app_folder.h"
#include "merge_run.h"
#include "serve.h"

namespace fs = std::filesystem;
using namespace varda_cli;

namespace {

// The plug-ins beside the program (build/bin/varda -> build/plugins), else
// the folder the build put them in.
std::string defaultPluginDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("VARDA_PLUGINS"); env != nullptr && env[0] != '\0') return env;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two parent_path steps remove the program's name and its folder: /x/build/bin/varda gives
    // /x/build/plugins.
    const fs::path beside = self.parent_path().parent_path() / "plugins";
    // The folder is taken only when VARDA.so is in it; a plugins folder without the module falls
    // through to the built-in path.
    if (fs::exists(beside / "VARDA.so", ec)) return beside.string();
  }
  return VARDA_DEFAULT_PLUGIN_DIR;
}

// The page's files: VARDA_WEB_DIR, else the source tree's web/ folder.
std::string defaultWebDir() {
  if (const char* env = std::getenv("VARDA_WEB_DIR"); env != nullptr && env[0] != '\0') return env;
  return VARDA_DEFAULT_WEB_DIR;
}

std::string defaultLanguage() {
  const char* lang = std::getenv("LANG");
  // rfind from position 0 tests the prefix only, so ja_JP.UTF-8 gives ja; any other value, or no
  // LANG at all, gives en.
  return lang != nullptr && std::string(lang).rfind("ja", 0) == 0 ? "ja" : "en";
}

// "X,Y" in artwork coordinates.
bool parsePoint(const std::string& text, double* x, double* y) {
  // Splits at the first comma; a second one stays in the Y part and makes it fail, so "10,20,5" is
  // refused.
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const std::string a = text.substr(0, comma), b = text.substr(comma + 1);
  char* end = nullptr;
  *x = std::strtod(a.c_str(), &end);
  // The whole part must be a number, so "10mm" fails at the m. The emptiness test is needed
  // because strtod on an empty string also leaves end at the terminator. On failure x may already
  // have been overwritten.
  if (a.empty() || *end != '\0') return false;
  *y = std::strtod(b.c_str(), &end);
  return !b.empty() && *end == '\0';
}

// The options bind to p by reference, so the caller's PrintOptions must outlive the parse.
void addPrintOptions(CLI::App* cmd, PrintOptions& p) {
  cmd->add_flag("--pdfx", p.pdfx, "PDF/X-4 with an output intent and trim and bleed boxes");
  cmd->add_option("--bleed", p.bleedMm, "extend the page by MM on every side (PDF)")
      ->check(CLI::Range(0.0, 100.0));
  cmd->add_flag("--marks", p.marks, "crop marks outside the trim (PDF)");
}

}  // namespace

// Sets defaults, declares the commands, parses, settles the common options and then runs the
// chosen command, whose return value becomes the exit status. CLI11 writes into the option structs
// by reference during parse, so they are all locals of main and hold only defaults until then.
int main(int argc, char** argv) {
  CLI::App app{"varda: CSV data into vector artwork, in batch"};
  // Exactly one command per run; the dispatch at the end relies on this.
  app.require_subcommand(1);
  // Lets the common options also stand after the command's name, as in "varda paginate ...
  // --quiet".
  app.fallthrough();
  CommonOptions common;
  // Defaults go in before parsing, which overwrites them only when the option is given.
  common.pluginDir = defaultPluginDir();
  std::string lang = defaultLanguage();
  std::string appDir;
  CLI::Option* pluginsOpt =
      app.add_option("--plugins", common.pluginDir, "folder of the plug-in modules");
  app.add_option("--app", appDir, "application folder: every plug-in under its Plug-ins")
      ->excludes(pluginsOpt);
  // The option itself is kept because serve needs to know whether --lang was typed or the value
  // only came from LANG.
  CLI::Option* langOption =
      app.add_option("--lang", lang, "language of the plug-ins' texts and messages")
          ->check(CLI::IsMember({"ja", "en"}));
  app.add_flag("-q,--quiet", common.quiet, "no progress bar and no summary");
  app.add_option("--max-image-megapixels", common.maxMegapixels,
                 "raster images with more pixels are refused (default 100)")
      ->check(CLI::Range(1, 100000));

  // Every command that reads a data file.
  const auto addEncoding = [&common](CLI::App* command) {
    // Each command gets its own option, but they all write the same common.encoding; as one
    // command runs, they cannot collide.
    command
        ->add_option("--encoding", common.encoding,
                     "data file encoding: auto (a BOM or UTF-8 with non-ASCII bytes is UTF-8), "
                     "utf-8 or cp932")
        ->check(CLI::IsMember({"auto", "utf-8", "cp932"}));
  };
  // The limit is kept in bytes but asked for in MB, so it is shifted down by 20 bits here and back
  // up after the parse: 64 MB becomes 67108864 bytes. The upper bound of 2^20 MB keeps the shifted
  // value at 2^40 at most.
  uintmax_t limitMb = common.documentLimit >> 20;
  app.add_option("--template-limit", limitMb, "largest template or document read, in MB")
      ->check(CLI::Range(uintmax_t{1}, uintmax_t{1} << 20));

  PaginateOptions pg;
  CLI::App* paginate = app.add_subcommand("paginate", "compose every record into pages");
  paginate->add_option("TEMPLATE", pg.templatePath, "template (SVG)")->required();
  paginate->add_option("--data", pg.dataPath, "data file (CSV)")->required();
  paginate->add_option("--by", pg.by, "order: units in reading order; keys: by key tags")
      ->check(CLI::IsMember({"order", "keys"}));
  paginate->add_option("--direction", pg.direction, "order of units, 0 to 5")
      ->check(CLI::Range(0, 5));
  // Positions count from 1, so 0 is refused here along with negative numbers.
  paginate->add_option("--from", pg.from, "first record (position in the list, from 1)")
      ->check(CLI::PositiveNumber);
  paginate->add_flag("--text-only", pg.textOnly, "merge text only (no images or codes)");
  paginate->add_flag("--fit-overflow", pg.fitOverflow, "narrow overflowing text");
  // Taken as text; the parser does not check the START:END form.
  paginate->add_option("--records", pg.records, "only this slice of the list, START:END");
  paginate->add_flag("--strict", pg.strict, "stop with status 1 on anything check would report");
  paginate->add_option("--dpi", pg.dpi, "pixels per inch of PNG pages (default 300)")
      ->check(CLI::Range(1, 2400));
  paginate->add_option("--shard", pg.shard,
                       "I/N: the I-th of N slices cut at page boundaries (auto/N: I from "
                       "JOB_COMPLETION_INDEX + 1)");
  paginate->add_option("--jobs", pg.jobs, "worker processes (default: one a processor)")
      ->check(CLI::Range(1, 1024));
  // A worker started by another varda: its progress goes to this descriptor.
  paginate->add_option("--worker-progress-fd", pg.worker.progressFd)->group("");
  paginate->add_option("--worker-output-folder", pg.worker.outputFolder)->group("");
  paginate->add_option("-o,--output", pg.output, "OUT.pdf, OUT.svg or OUT.png")->required();
  addEncoding(paginate);
  addPrintOptions(paginate, pg.print);

  ComposeOptions cp;
  // Held as text, since X and Y are split only after the parse, when compose is known to be the
  // command.
  std::string at;
  CLI::App* compose = app.add_subcommand("compose", "drop one record onto the artwork");
  compose->add_option("TEMPLATE", cp.templatePath, "template (SVG)")->required();
  compose->add_option("--data", cp.dataPath, "data file (CSV)")->required();
  compose->add_option("--record", cp.record, "position in the list, from 1")
      ->required()
      ->check(CLI::PositiveNumber);
  compose->add_option("--at", at, "X,Y in artwork coordinates (as inspect prints)")->required();
  compose->add_option("-o,--output", cp.output, "OUT.pdf, OUT.svg or OUT.png")->required();
  compose->add_option("--dpi", cp.dpi, "pixels per inch of PNG output (default 300)")
      ->check(CLI::Range(1, 2400));
  addEncoding(compose);
  addPrintOptions(compose, cp.print);

  WritebackOptions wb;
  CLI::App* writeback = app.add_subcommand("writeback", "take edited text back into the data");
  writeback->add_option("COMPOSED", wb.composedPath, "composed document (SVG)")->required();
  writeback->add_option("--data", wb.dataPath, "data file (CSV)")->required();
  CLI::Option* wbOut = writeback->add_option("-o,--output", wb.output, "NEW.csv");
  // The parser refuses --in-place together with -o, so at most one destination reaches
  // runWriteback.
  writeback->add_flag("--in-place", wb.inPlace, "save into the data file itself")->excludes(wbOut);
  writeback->add_flag("--force", wb.force, "save in place even over a file not read in full");
  addEncoding(writeback);

  DataOptions dt;
  CLI::App* data = app.add_subcommand("data", "what the plug-in reads from a data file");
  data->add_option("DATA", dt.dataPath, "data file (CSV)")->required();
  data->add_flag("--json", dt.json, "JSON output");
  addEncoding(data);

  InspectOptions in;
  CLI::App* inspect = app.add_subcommand("inspect", "the document as the host holds it");
  inspect->add_option("DOC", in.docPath, "document (SVG)")->required();
  inspect->add_flag("--json", in.json, "JSON output");

  CheckOptions ck;
  CLI::App* check = app.add_subcommand("check", "preflight a template against its data");
  check->add_option("TEMPLATE", ck.templatePath, "template (SVG)")->required();
  check->add_option("--data", ck.dataPath, "data file (CSV)")->required();
  addEncoding(check);
  check->add_option("--records", ck.records, "compose only this slice of the list, START:END");
  check->add_option("--jobs", ck.jobs, "worker processes (default: one a processor)")
      ->check(CLI::Range(1, 1024));
  check->add_option("--worker-progress-fd", ck.worker.progressFd)->group("");

  JoinOptions jn;
  CLI::App* join = app.add_subcommand("join", "the pages of slices' outputs joined in order");
  // The order on the command line is the page order of the result.
  join->add_option("INPUTS", jn.inputs, "PDF files, or the SVG or PNG pages, in order")->required();
  join->add_option("-o,--output", jn.output, "OUT.pdf, or OUT.svg / OUT.png for a numbered series")
      ->required();

  ServeOptions sv;
  CLI::App* serve = app.add_subcommand("serve", "the palettes and the artboard in a browser");
  serve->add_option("DOC", sv.docPath, "document (SVG) to open");
  serve->add_option("--data", sv.dataPath, "data file (CSV) to open");
  serve->add_option("--port", sv.port, "port on 127.0.0.1 (0: a free one)")
      ->check(CLI::Range(0, 65535));
  // The page's folder has no option of its own; it comes from VARDA_WEB_DIR or the built-in path.
  sv.webDir = defaultWebDir();

  // CLI11 would only say that a command is required.
  const auto known = [&](const std::string& name) {
    // The filter that accepts everything is needed: without one, get_subcommands returns only the
    // commands already parsed, and nothing has been parsed yet.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
      if (sub->check_name(name)) return true;
    return false;
  };
  // Only a first argument that is not an option is tested here. When an option comes first, as in
  // "varda --quiet foo", the parser handles the line.
  if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
    std::cerr << "varda: unknown command \"" << argv[1]
              << "\" (commands: paginate, compose, writeback, data, inspect, check, join, serve)\n";
    return kUsage;
  }
  try {
    // The two help requests are ParseErrors as well, so their handlers must come before the
    // general one; otherwise asking for help would end as a usage error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // exit prints the help text and returns 0.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Parse errors all return kUsage in place of CLI11's own codes, with the message on one line.
    std::string what = e.what();
    std::cerr << "varda: " << what << " (varda --help lists the commands and options)\n";
    return kUsage;
  }
  // Must follow the parse, which may have replaced the language taken from LANG.
  common.english = lang == "en";
  // The application folder's plug-ins replace the default folder; --plugins cannot have been given
  // too, as the options exclude each other.
  if (!appDir.empty()) {
    host::AppFolder folder;
    if (std::string err = host::openAppFolder(appDir, &folder); !err.empty()) {
      std::cerr << "varda: --app " << err << "\n";
      return kUsage;
    }
    common.pluginDir = folder.plugins().string();
  }
  common.documentLimit = limitMb << 20;
  // Installed before any command runs, so the handlers are in place by the time workers or
  // temporary files can exist.
  installCleanupHandlers();
  // A worker goes with its parent: a stopped run leaves none composing on.
  if (pg.worker.active() || ck.worker.active()) prctl(PR_SET_PDEATHSIG, SIGTERM);

  // A subcommand converts to true when it was on the command line.
  if (*paginate) return runPaginate(pg, common);
  if (*compose) {
    // A malformed point ends the run before any document is opened.
    if (!parsePoint(at, &cp.x, &cp.y)) {
      std::cerr << "varda compose: --at " << at << ": expected X,Y (two numbers)\n";
      return kUsage;
    }
    return runCompose(cp, common);
  }
  if (*writeback) return runWriteback(wb, common);
  if (*data) return runData(dt, common);
  if (*inspect) return runInspect(in, common);
  if (*join) return runJoin(jn);
  if (*serve) {
    // Without an explicit --lang, serve keeps the default of its own options instead of the
    // language taken from LANG.
    if (langOption->count() > 0) sv.english = common.english;
    return runServe(sv, common);
  }
  // Needs no test: one command is required, and the other seven have been ruled out above.
  return runCheck(ck, common);
}
