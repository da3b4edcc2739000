/*
 * Binds one document store in a file-level pointer and gathers the suite tables into one list;
 * documentSuites() must run first, since lookups through the store find nothing while it is null.
 */
#include "host/document/document_suites.h"

#include "suite_common.h"

namespace host {
namespace {
DocumentStore* gStore = nullptr;
}

namespace suites {
DocumentStore* store() {
  return gStore;
}
}  // namespace suites

DocumentStore* boundDocumentStore() {
  return gStore;
}

std::vector<SuiteEntry> documentSuites(DocumentStore& s) {
  gStore = &s;
  std::vector<SuiteEntry> all;
  for (auto part : {suites::artSuites, suites::pathSuites, suites::styleSuites, suites::viewSuites,
                    suites::textSuites}) {
    auto v = part();
    all.insert(all.end(), v.begin(), v.end());
  }
  return all;
}

}  // namespace host
