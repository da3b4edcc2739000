// The merge palette as a person sees and uses it, through the host's UI
// model: its record list (item 1; one entry per record, in the list's order),
// the column titles (the flyout's entries from 15 on), the flyout menu, and the
// drag of a row onto the artwork. The command line reaches the plug-in only
// this way and through its actions, never by calling its code.
//
// A build whose plug-in has no palette yet answers available() false, and the
// commands that need it stop with kUnavailable.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/session/session.h"

namespace varda_cli {

class MergePalette {
 public:
  // english: the plug-in's language, which numbers its dialogs.
  MergePalette(host::Session& session, bool english);
  ~MergePalette();
  MergePalette(const MergePalette&) = delete;
  MergePalette& operator=(const MergePalette&) = delete;

  // The palette exists (the plug-in made it when the host started).
  bool available() const;
  int recordCount() const;
  // The record's index (the entry's number) at a position of the list.
  int recordIndex(int position) const;
  std::vector<std::string> titles() const;
  // The values of every record, in list order, as the list draws them (UTF-8;
  // nullopt where the record has no value; at most the 255 bytes the list
  // draws). Each column is widened through the column width dialog while it
  // is read, so that no value is cut to the column; the widths are not kept.
  std::vector<std::vector<std::optional<std::string>>> records();
  // Selects the entry at position (and no other), as a click does.
  void select(int position);
  // Chooses the flyout entry with that text; false when it is missing or disabled.
  bool choose(const std::string& text);
  // Drags the row at position onto the artwork point (x, y) and drops it.
  bool drop(int position, double x, double y);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace varda_cli
