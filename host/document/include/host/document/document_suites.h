// The document suites over a DocumentStore, for the runtime's registry.
#pragma once

#include <vector>

#include "host/document/document_store.h"
#include "host/suite_entry.h"

namespace host {

// AI Art, Layer, Tag, Matching Art, Path, Path Style, Shape Construction,
// Transform Art, Placed (1005 and 1006), Blend Style, Custom Color, Document
// View, Document, Text Frame and AIATE Paint. The text engine's own suites
// (host::text::textSuites) are registered beside them.
// The suites act on store.current(). One store is bound at a time (the C
// function tables cannot carry it); binding another replaces it. The store
// must outlive every call through the tables.
std::vector<SuiteEntry> documentSuites(DocumentStore& store);

// The store the suites act on, or null before documentSuites was called.
DocumentStore* boundDocumentStore();

}  // namespace host
