/*
 * Hands out names for content streams to use. The first request for a separation, graphics state
 * or profile writes its object through the ObjectWriter, and later requests find it in a map.
 * separation(), state() and group() also enter the name in the caller's PageResources, so a page
 * must ask for itself even when the object exists, and dictionary() lists just what was entered
 * before it ran.
 */
#include "resource_book.h"

#include <utility>

#include "host/document/document.h"
#include "pdf_syntax.h"

namespace host::pdf {

namespace {

// The key brings its own slash while the names come without: CS0 at object 7 under /ColorSpace
// gives "/ColorSpace<</CS0 7 0 R>>".
void appendRefs(std::string& s, const char* key, const std::map<std::string, int>& refs) {
  if (refs.empty()) return;
  s += key;
  s += "<<";
  for (const auto& [n, obj] : refs) s += "/" + n + " " + std::to_string(obj) + " 0 R";
  s += ">>";
}

// Indexed by StateKey::blend, so the order is fixed by those numbers.
const char* const kBlendNames[] = {"Normal",    "Multiply",   "Screen",     "Overlay",
                                   "SoftLight", "HardLight",  "ColorDodge", "ColorBurn",
                                   "Darken",    "Lighten",    "Difference", "Exclusion",
                                   "Hue",       "Saturation", "Color",      "Luminosity"};

}  // namespace

std::string PageResources::dictionary() const {
  std::string s = "<<";
  appendRefs(s, "/Font", fonts);
  appendRefs(s, "/XObject", xobjects);
  appendRefs(s, "/ExtGState", states);
  appendRefs(s, "/ColorSpace", spaces);
  return s + ">>";
}

// The callback captures this, so the book must stay at its address while images can call it. pdfx
// is declared after images and is set later, so the callback must not run during the construction
// of images.
ResourceBook::ResourceBook(ObjectWriter& o, bool x)
    : out(o), fonts(o), images(o, [this] { return rgbReference(); }), pdfx(x) {}

void ResourceBook::warn(const std::string& message) {
  if (warned_.insert(message).second) warnings_.push_back(message);
}

std::vector<std::string> ResourceBook::takeWarnings() {
  // warned_ is kept, so a message already taken is not reported again.
  return std::exchange(warnings_, {});
}

int ResourceBook::profile(const char* path, int channels) {
  auto it = profiles_.find(path);
  if (it != profiles_.end()) return it->second;
  std::string data = readFile(path);
  int obj = 0;
  if (!data.empty()) {
    obj = out.reserve();
    out.stream(obj, "/N " + std::to_string(channels), data);
  }
  // A failure is stored too, as 0, so an unreadable file is tried once.
  profiles_.emplace(path, obj);
  return obj;
}

std::string ResourceBook::rgbReference() {
  if (!pdfx) return "/DeviceRGB";
  if (!rgbObject_) {
    int icc = profile(kSrgbProfile, 3);
    rgbObject_ = out.reserve();
    out.object(rgbObject_, icc ? "[/ICCBased " + std::to_string(icc) + " 0 R]" : "/DeviceRGB");
  }
  return std::to_string(rgbObject_) + " 0 R";
}

std::string ResourceBook::rgbSpace(PageResources& page) {
  if (!pdfx) return "";
  // Called for its side effect: it makes sure rgbObject_ is set.
  rgbReference();
  page.spaces["CSrgb"] = rgbObject_;
  return "CSrgb";
}

std::string ResourceBook::separation(const CustomColorObject& c, PageResources& page) {
  // The name alone is the key: the first colour seen under a name fixes the values for the file.
  auto it = separations_.find(c.name);
  if (it == separations_.end()) {
    // The swatch's own values at full tint, paper at none.
    std::string alternate, c1;
    if (c.rgb) {
      alternate = rgbReference();
      c1 = number(c.r) + " " + number(c.g) + " " + number(c.b);
    } else {
      alternate = "/DeviceCMYK";
      c1 = number(c.c) + " " + number(c.m) + " " + number(c.y) + " " + number(c.k);
    }
    std::string c0 = c.rgb ? "1 1 1" : "0 0 0 0";
    int obj = out.reserve();
    // Exponent 1 makes the tint linear from C0 to C1: an ink of 0.8 at tint 0.5 gives 0.4.
    out.object(obj, "[/Separation" + name(c.name) + " " + alternate +
                        " <</FunctionType 2/Domain[0 1]/C0[" + c0 + "]/C1[" + c1 + "]/N 1>>]");
    std::string res = "CS" + std::to_string(separations_.size());
    it = separations_.emplace(c.name, std::make_pair(res, obj)).first;
  }
  page.spaces[it->second.first] = it->second.second;
  return it->second.first;
}

std::string ResourceBook::state(const StateKey& k, PageResources& page) {
  auto it = states_.find(k);
  if (it == states_.end()) {
    std::string s = "<</Type/ExtGState/ca " + number(k.fillAlpha) + "/CA " + number(k.strokeAlpha);
    if (k.blend > 0 && k.blend < 16) s += std::string("/BM/") + kBlendNames[k.blend];
    // Overprint mode 1: zero CMYK values leave the inks below alone, as
    // print shops expect of overprinted process colours.
    if (k.fillOverprint || k.strokeOverprint)
      s += std::string("/op ") + (k.fillOverprint ? "true" : "false") + "/OP " +
           (k.strokeOverprint ? "true" : "false") + "/OPM 1";
    int obj = out.reserve();
    out.object(obj, s + ">>");
    // The size is read before the insertion, so names count up from GS0.
    it = states_.emplace(k, std::make_pair("GS" + std::to_string(states_.size()), obj)).first;
  }
  // Done for cached states as well, since this page may not have met them yet.
  page.states[it->second.first] = it->second.second;
  if (k.fillAlpha < 1 || k.strokeAlpha < 1 || k.blend != 0) page.transparency = true;
  return it->second.first;
}

std::string ResourceBook::group(const std::string& content, const std::string& bbox, bool isolated,
                                bool knockout, PageResources& page) {
  // Groups are not cached: each call writes a new form. page.object must already hold its number,
  // as it is written into the form here.
  int obj = out.reserve();
  std::string dict = "/Type/XObject/Subtype/Form/BBox[" + bbox + "]/Group<</S/Transparency" +
                     (isolated ? "/I true" : "") + (knockout ? "/K true" : "") + ">>/Resources " +
                     std::to_string(page.object) + " 0 R";
  out.stream(obj, dict, content);
  std::string res = "Fm" + std::to_string(groups_++);
  page.xobjects[res] = obj;
  page.transparency = true;
  return res;
}

}  // namespace host::pdf
