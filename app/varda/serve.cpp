/*
 * Checks the inputs, then runs a host session behind a web server until a signal arrives. The
 * calling thread runs the web loop, on which the posted job starts the session and opens the data
 * file. A second thread waits for the signal and stops that loop. After that the server stops, the
 * session shuts down and the thread is joined, while the objects it refers to still exist.
 */
#include "serve.h"

#include <signal.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "host/actions.h"
#include "host/web/web_server.h"
#include "merge_run.h"
#include "serve_prefs.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

// Packs the four letters into one 32-bit key, 'p' in the highest byte.
constexpr uint32_t kPathKey = ('p' << 24) | ('a' << 16) | ('t' << 8) | 'h';

// Opens the data file as the palette's "Open..." does, through the plug-in's action.
void openData(host::Session& s, const std::string& path) {
  host::ActionParams params;
  params.values[kPathKey] = fs::absolute(path).lexically_normal().string();
  const ASErr e = s.host().actions().play("KVX_VARDA_Open", 0, &params);
  if (e != 0)
    std::cerr << "varda serve: data file " << path << ": the \"KVX_VARDA_Open\" action failed with "
              << host::formatError(e) << "\n";
}

}  // namespace

int runServe(const ServeOptions& o, const CommonOptions& common) {
  Failure failure;
  if (!o.docPath.empty() && !readable(o.docPath, "document", &failure)) {
    std::cerr << "varda serve: " << failure.message << "\n";
    return failure.status;
  }
  if (!o.dataPath.empty() && !readable(o.dataPath, "data file", &failure)) {
    std::cerr << "varda serve: " << failure.message << "\n";
    return failure.status;
  }
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(o.webDir) / "index.html", ec)) {
    std::cerr << "varda serve: the page's files are not in " << o.webDir
              << " (set VARDA_WEB_DIR)\n";
    return kFailed;
  }
  const fs::path prefs = pluginPrefsFolder();
  // Written before the session exists and before pluginLanguageIsEnglish reads the setting back
  // for the page.
  if (o.english && !writePluginLanguage(prefs, *o.english)) {
    std::cerr << "varda serve: cannot write the language into " << prefs.string() << "\n";
    return kFailed;
  }

  host::HostOptions options;
  options.pluginDir = common.pluginDir;
  options.preferencesFile = host::PreferenceStore::defaultFile();
  options.realClock = true;

  // SIGINT and SIGTERM end the serving; a thread of its own waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before the session and the server are made: threads inherit the mask of the thread
  // that starts them, and one with these signals unblocked could take the signal, ending the
  // process before sigwait sees it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  host::Session session(options);
  host::web::WebHost web(session, pluginLanguageIsEnglish(prefs));
  if (!o.docPath.empty()) {
    std::string error;
    if (session.open(o.docPath, &error) == nullptr) {
      std::cerr << "varda serve: document " << error << "\n";
      return kFailed;
    }
  }
  host::web::WebServer server(web, {o.webDir, o.port, {}});
  std::string error;
  if (!server.start(&error)) {
    std::cerr << "varda serve: " << error << "\n";
    return kFailed;
  }
  std::cout << server.url() << std::endl;

  // Started after the last early return, because destroying a thread that was not joined
  // terminates the program.
  std::thread stopper([&web, stopSignals] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    web.loop().stop();
  });
  // The start runs on this thread, the host's UI thread, so that a dialog it
  // shows is answered on the page.
  web.loop().post([&session, &o] {
    session.start();
    if (!o.dataPath.empty()) openData(session, o.dataPath);
    return nlohmann::json{{"ok", true}};
  });
  web.run();
  server.stop();
  session.shutdown();
  stopper.join();  // the loop ends only through it
  // The exit status rests on the plug-in being found; a data file that failed to open has only
  // printed its message.
  const bool started = session.host().plugin("VARDA") != nullptr;
  return started ? kOk : kFailed;
}

}  // namespace varda_cli
