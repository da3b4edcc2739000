// The document suites over a DocumentStore, for the runtime's registry.
#pragma once

#include <vector>

#include "host/document/document_store.h"
#include "host/suite_entry.h"

namespace host {

// The suites act on store.current(). One store is bound at a time (the C
// function tables cannot carry it); binding another replaces it. The store
// must outlive every call through the tables.
std::vector<SuiteEntry> documentSuites(DocumentStore& store);

// The suites of the document's text: AI Document (redraw, sync, the text
// selection), AI Text Frame and AIATE Paint. Binds the store as above.
std::vector<SuiteEntry> documentTextSuites(DocumentStore& store);

// The store the suites act on, or null before documentSuites was called.
DocumentStore* boundDocumentStore();

}  // namespace host
