/*
 * Fills the suite pointers for the outermost message and gives them back at its end. Both
 * functions walk the table from PluginImportTable() only at the edge of the nesting; in between
 * they just count. Each acquireSuites call needs one releaseSuites call, even after an error.
 */
#include <cstdio>

#include "frame/frame.h"

ASInt32 gAcquireCount = 0;

ASErr acquireSuites(SPBasicSuite* basic) {
  ASErr result = kNoErr;
  if (gAcquireCount == 0 && basic != nullptr) {
    const SuiteImportTable& t = PluginImportTable();
    for (size_t i = 0; i < t.count; ++i) {
      const SuiteImport& row = t.rows[i];
      if (row.store == nullptr) continue;
      const void* table = nullptr;
      result = basic->AcquireSuite(row.name, row.version, &table);
      if (result == kNoErr) {
        row.store(table);
      } else if (sADMBasic != nullptr) {
        char text[512];
        std::snprintf(text, sizeof text, "Error: %d, suite: %s, version: %d!",
                      static_cast<int>(result), row.name, static_cast<int>(row.version));
        sADMBasic->ErrorAlert(text);
        break;
      }
    }
  }
  // Counted even when a suite failed, since PluginMain calls releaseSuites whatever the result.
  ++gAcquireCount;
  return result;
}

ASErr releaseSuites(SPBasicSuite* basic) {
  ASErr result = kNoErr;
  // One holder is left: release before the count drops to 0.
  if (gAcquireCount == 1 && basic != nullptr) {
    const SuiteImportTable& t = PluginImportTable();
    for (size_t i = 0; i < t.count; ++i) {
      const SuiteImport& row = t.rows[i];
      // A row whose acquisition failed holds nothing to give back.
      if (row.store == nullptr || row.held() == nullptr) continue;
      result = basic->ReleaseSuite(row.name, row.version);
      if (result != kNoErr) break;
      row.store(nullptr);
    }
  }
  --gAcquireCount;
  return result;
}
