// Cuts a frame's characters into runs of equal attributes, as capture meets
// them one by one.
#pragma once

#include <string_view>
#include <vector>

#include "merge_engine/snapshot_record.h"

namespace varda {

class CSRunBuilder {
 public:
  // One character (its platform-encoded bytes) with the attributes it has;
  // attributes.text is ignored. A character joins the current run when every
  // attribute byte is equal and the run's text stays below 1024 bytes.
  void AddCharacter(const CSRun& attributes, std::string_view bytes);

  // The runs; control characters (bytes below 32) are dropped from the end
  // of the last run, which is left out when nothing remains of it.
  std::vector<CSRun> Finish();

 private:
  std::vector<CSRun> runs_;
  std::vector<uint8_t> currentAttributes_;
  bool haveCurrent_ = false;
  CSRun current_;
};

}  // namespace varda
