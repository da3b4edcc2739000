// A store with one document and the document suites looked up by name, as a
// plug-in would reach them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/document/document_suites.h"

namespace host::testing {

class SuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    entries_ = documentSuites(store_);
    doc_ = store_.create();
  }

  // Aborts the test program when the suite is not there.
  template <typename T>
  __attribute__((returns_nonnull)) const T* suite(std::string_view name) const {
    for (const SuiteEntry& e : entries_)
      if (e.name == name && e.table) return static_cast<const T*>(e.table);
    std::fprintf(stderr, "no suite %.*s\n", static_cast<int>(name.size()), name.data());
    std::abort();
  }

  DocumentStore store_;
  Document* doc_ = nullptr;
  std::vector<SuiteEntry> entries_;
};

}  // namespace host::testing
