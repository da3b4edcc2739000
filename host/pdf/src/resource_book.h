// What the pages of one PDF file share: fonts, images, colour spaces and
// graphics states, each written once and named the same on every page, and
// what each page uses of them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "font_set.h"
#include "image_set.h"
#include "object_writer.h"

struct CustomColorObject;

namespace host::pdf {

// The ICC profiles the files name (icc-profiles-free and libgs-common): RGB
// colours as sRGB, and the printing condition of PDF/X files.
inline constexpr const char* kSrgbProfile = "/usr/share/color/icc/sRGB.icc";
inline constexpr const char* kCmykProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// The resources one page (and the groups on it) refers to, by name.
struct PageResources {
  int object = 0;  // the resource dictionary, written when the page is done
  std::map<std::string, int> fonts, xobjects, states, spaces;
  bool transparency = false;
  std::string dictionary() const;
};

// Paint settings of a graphics state beyond colour: opacities, blend mode
// (by the blend style suite's numbers) and overprint.
struct StateKey {
  double fillAlpha = 1, strokeAlpha = 1;
  int blend = 0;
  bool fillOverprint = false, strokeOverprint = false;
  bool plain() const { return *this == StateKey{}; }
  friend bool operator==(const StateKey&, const StateKey&) = default;
  friend bool operator<(const StateKey& a, const StateKey& b) {
    return std::tie(a.fillAlpha, a.strokeAlpha, a.blend, a.fillOverprint, a.strokeOverprint) <
           std::tie(b.fillAlpha, b.strokeAlpha, b.blend, b.fillOverprint, b.strokeOverprint);
  }
};

class ResourceBook {
 public:
  // pdfx: RGB goes through the sRGB profile, as PDF/X allows no device RGB
  // beside a CMYK printing condition.
  ResourceBook(ObjectWriter& out, bool pdfx);

  ObjectWriter& out;
  FontSet fonts;
  ImageSet images;
  bool pdfx;

  // Resource names, added to the page's resources.
  std::string separation(const CustomColorObject& color, PageResources& page);
  std::string rgbSpace(PageResources& page);
  std::string state(const StateKey& key, PageResources& page);
  // A transparency group of the content, drawn with the page's resources.
  std::string group(const std::string& content, const std::string& bbox, bool isolated,
                    bool knockout, PageResources& page);
  // The object of an ICC stream of the file (0 when it cannot be read).
  int profile(const char* path, int channels);

  // Something left out of the drawing, said once a file.
  void warn(const std::string& message);
  // The warnings since the last call.
  std::vector<std::string> takeWarnings();

 private:
  // "/DeviceRGB", or under pdfx a reference to "[/ICCBased n 0 R]".
  std::string rgbReference();
  int rgbObject_ = 0;
  std::map<std::string, std::pair<std::string, int>> separations_;  // by colour name
  std::map<StateKey, std::pair<std::string, int>> states_;
  std::map<std::string, int> profiles_;
  int groups_ = 0;
  std::set<std::string> warned_;
  std::vector<std::string> warnings_;
};

}  // namespace host::pdf
