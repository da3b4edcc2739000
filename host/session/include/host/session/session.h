// The host as a program runs it: the runtime with the suites of every host
// module registered (documents, text engine, Unicode strings, file choosers),
// the open documents, the file choosers' scripted front-end and the data
// files' layer.
//
//   host::HostOptions o;
//   o.pluginDir = VARDA_PLUGIN_DIR;
//   host::Session s(o);
//   s.open("card.svg", &error);     // becomes the current document
//   s.chooser().chooseFile(csv);  // answers for choosers to come
//   s.start();                      // plug-ins start with every suite in place
//   ...
//   s.save("out.svg", &error);
//
// Like Host, one Session at a time: the suites reach it through globals.
#pragma once

#include <string>
#include <vector>

#include "host/datafile/data_files.h"
#include "host/document/document_store.h"
#include "host/host.h"
#include "host/nav/chooser.h"

namespace host {

class Session {
 public:
  explicit Session(HostOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Host& host() { return host_; }
  DocumentStore& documents() { return documents_; }
  nav::Chooser& chooser() { return chooser_; }
  datafile::DataFiles& dataFiles() { return dataFiles_; }
  Document* current() const { return documents_.current(); }

  void start() { host_.start(); }
  void shutdown() { host_.shutdown(); }

  // Reads an SVG file as the current document. Null with "FILE:LINE: what"
  // in *error when it cannot be read. What the reading left out goes to
  // *warnings when it is given.
  Document* open(const std::string& path, std::string* error,
                 std::vector<std::string>* warnings = nullptr);
  // Writes the current document as SVG (atomically), PDF or PNG by the
  // name's extension. False with a message when there is no document, the
  // extension is unknown or the write failed. What a PDF left out (an image
  // that cannot be read) goes to *warnings when it is given.
  bool save(const std::string& path, std::string* error,
            std::vector<std::string>* warnings = nullptr);

 private:
  DocumentStore documents_;  // outlives the host, whose plug-ins hold art
  nav::Chooser chooser_;
  datafile::DataFiles dataFiles_;
  Host host_;
};

}  // namespace host
