#include "problems.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "composed_problems.h"
#include "host/image/image_info.h"
#include "host/text/fonts.h"
#include "host/unicode/utf.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

int columnOf(const std::vector<std::string>& titles, const std::string& name) {
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == name) return static_cast<int>(i);
  return -1;
}

// Composed image art: placed images and the hidden placeholders left where an
// image could not be placed, each holding its tag in "QVTag".
void imageArt(const ArtObject& art, std::vector<std::pair<const ArtObject*, bool>>* out) {
  const host::Tag* tag = art.findTag("QVTag");
  if (tag != nullptr && art.findTag("QVTagID") != nullptr) {
    if (art.kind == host::ArtKind::kPlaced) out->push_back({&art, true});
    if (art.kind == host::ArtKind::kPath && (art.attrs & host::kAttrHidden) != 0)
      out->push_back({&art, false});
  }
  for (const ArtObject* c = art.first; c != nullptr; c = c->next) imageArt(*c, out);
}

// Composed code art the code plug-in drew, holding its tag in "QVTag": not the
// hidden placeholder left where no code was drawn.
void drawnCodeArt(const ArtObject& art, std::vector<const ArtObject*>* out) {
  const host::Tag* tag = art.findTag("QVTag");
  if (tag != nullptr && art.findTag("QVTagID") != nullptr &&
      art.kind != host::ArtKind::kTextFrame &&
      !(art.kind == host::ArtKind::kPath && (art.attrs & host::kAttrHidden) != 0) &&
      imageTagText(tag->value).find("varda:barcode") != std::string::npos)
    out->push_back(&art);
  for (const ArtObject* c = art.first; c != nullptr; c = c->next) drawnCodeArt(*c, out);
}

// The most bytes of data the merge hands a code plug-in; it cuts the rest.
constexpr size_t kCodeDataMax = 511;

// The bytes of a value once the merge has decoded the character entities it
// knows (&#xD; and &#13; are a CR, &#xA; is nothing, &amp; &gt; &lt;), as it
// does before a value becomes code data.
size_t decodedSize(std::string_view value) {
  static constexpr std::pair<std::string_view, size_t> kEntities[] = {
      {"&#xD;", 1}, {"&#13;", 1}, {"&#xA;", 0}, {"&amp;", 1}, {"&gt;", 1}, {"&lt;", 1}};
  size_t size = 0;
  for (size_t i = 0; i < value.size();) {
    const auto* e = std::find_if(std::begin(kEntities), std::end(kEntities), [&](const auto& k) {
      return value.compare(i, k.first.size(), k.first) == 0;
    });
    if (value[i] == '&' && e != std::end(kEntities)) {
      size += e->second;
      i += e->first.size();
    } else {
      ++size;
      ++i;
    }
  }
  return size;
}

}  // namespace

void Problems::add(const std::string& line) {
  if (seen_.insert(line).second) sink_(line);
}

void findTemplateProblems(const host::Document& doc, const std::vector<TagUse>& uses,
                          const std::vector<std::string>& titles, Problems& out) {
  for (const TagUse& u : uses)
    if (!u.column.empty() && columnOf(titles, u.column) < 0)
      out.add("frame " + u.frame + ": " + u.tag + ": no column is titled \"" + u.column + "\"");
  for (const std::string& line : looseFrames(doc)) out.add(line);
  const host::text::FontList& fonts = host::text::FontList::installed();
  const int32_t substitute = fonts.defaultFont();
  for (const std::string& family : doc.fontsNotFound)
    out.add("font \"" + family + "\" is not installed: its text is set in " +
            (substitute >= 0 ? fonts.at(substitute).family : std::string("no font")) + " instead");
}

std::string ImageJudge::problem(const std::string& value) {
  static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
  if (std::regex_search(value, scheme))
    return value.compare(0, 5, "file:") == 0 || value.compare(0, 5, "FILE:") == 0
               ? value + " is a URL, not a path: give the file's path"
               : value + " is a web address: images are never fetched, give a file's path";
  const fs::path path = !value.empty() && value.front() == '/' ? fs::path(value) : folder_ / value;
  auto it = verdicts_.find(path.string());
  if (it == verdicts_.end())
    it = verdicts_.emplace(path.string(), host::image::verifyImage(path.string())).first;
  return it->second.empty() ? std::string() : "the image file " + path.string() + " " + it->second;
}

std::string PageChecks::recordName(int index) const {
  const auto it = in_.positionOf.find(index);
  return it == in_.positionOf.end() ? std::string("record ?")
                                    : "record " + std::to_string(it->second);
}

void PageChecks::find(host::Document& doc, Problems& out) {
  for (const ComposedProblem& p : composedProblems(doc, in_.codes)) {
    if (p.kind == ComposedProblem::Kind::kOverflow)
      out.add(recordName(p.record) + ", frame " + p.frame + ": the text overflows its frame");
    else if (const std::string tag = host::unicode::cp932ToUtf8(p.tag),
             column = codeDataColumn(tag);
             emptyValue(p.record, column))
      // An empty value leaves the placeholder as a refused one does.
      out.add(recordName(p.record) + ", frame " + p.frame + ": " + tag + ": the column \"" +
              column + "\" is empty: no code is drawn");
    else
      out.add(recordName(p.record) + ", frame " + p.frame + ": " + tag +
              ": the code plug-in refused the data");
  }
  std::vector<std::pair<const ArtObject*, bool>> images;
  for (const auto& layer : doc.layers())
    if (layer->group != nullptr) imageArt(*layer->group, &images);
  for (const auto& [art, placed] : images) image(*art, *art->findTag("QVTag"), placed, out);
  if (!in_.codes) return;
  std::vector<const ArtObject*> codes;
  for (const auto& layer : doc.layers())
    if (layer->group != nullptr) drawnCodeArt(*layer->group, &codes);
  for (const ArtObject* art : codes) codeData(*art, *art->findTag("QVTag"), out);
}

std::optional<std::string> PageChecks::recordValue(int index, const std::string& column) const {
  const auto it = in_.positionOf.find(index);
  const int col = columnOf(in_.titles, column);
  if (it == in_.positionOf.end() || col < 0 || it->second < 1 ||
      static_cast<size_t>(it->second) > in_.values.size())
    return std::nullopt;
  const auto& values = in_.values[static_cast<size_t>(it->second - 1)];
  const auto c = static_cast<size_t>(col);
  return c >= values.size() || !values[c] ? std::string() : *values[c];
}

bool PageChecks::emptyValue(int index, const std::string& column) const {
  const std::optional<std::string> v = recordValue(index, column);
  return v && v->empty();
}

std::string PageChecks::templateFrame(const std::string& tagText, const host::Tag& tag,
                                      std::string otherwise) const {
  const std::optional<host::Rect> b = imageTagBounds(tag.value);
  if (!b) return otherwise;
  const auto same = [&](const TagUse& u) {
    return u.tag == tagText && std::abs(u.bounds.left - b->left) < 0.5 &&
           std::abs(u.bounds.top - b->top) < 0.5 && std::abs(u.bounds.right - b->right) < 0.5 &&
           std::abs(u.bounds.bottom - b->bottom) < 0.5;
  };
  const auto it = std::find_if(in_.uses.begin(), in_.uses.end(), same);
  return it != in_.uses.end() ? it->frame : otherwise;
}

void PageChecks::codeData(const ArtObject& art, const host::Tag& tag, Problems& out) {
  // The tag as the template's frame holds it, among the rest of the frame's text.
  const std::string text = host::unicode::cp932ToUtf8(imageTagText(tag.value));
  const size_t open = text.find("<!--varda:barcode");
  const size_t close = open == std::string::npos ? open : text.find("-->", open);
  if (close == std::string::npos) return;
  const std::string tagText = text.substr(open, close + 3 - open);
  // The merge encodes the value of the DATA column (anything written after
  // "[column]" is not encoded); DATA written out is shorter than the limit.
  const int record = recordIndexOf(art);
  const std::optional<std::string> data = recordValue(record, codeDataColumn(tagText));
  const size_t size = data ? decodedSize(*data) : 0;
  if (size <= kCodeDataMax) return;
  out.add(recordName(record) + ", frame " + templateFrame(tagText, tag, "(code)") + ": " + tagText +
          ": the code data is " + std::to_string(size) + " bytes; only the first " +
          std::to_string(kCodeDataMax) + " are encoded");
}

void PageChecks::image(const ArtObject& art, const host::Tag& tag, bool placed, Problems& out) {
  const std::string text = imageTagText(tag.value);
  static const std::string kOpen = "<!--varda:image";
  if (text.compare(0, kOpen.size(), kOpen) != 0) return;
  const size_t close = text.find("-->");
  if (close == std::string::npos) return;
  const std::string tagText = text.substr(0, close + 3);
  const TagUse use = readTag(tagText.substr(4, tagText.size() - 7));
  // The template's frame: the one with this tag and the bounds the record kept.
  const std::string frame = templateFrame(tagText, tag, placed ? "(image)" : "(placeholder)");
  std::string value = use.fixedPath;
  const bool fixed = use.column.empty();
  if (!fixed) {
    const std::optional<std::string> v = recordValue(recordIndexOf(art), use.column);
    // A record without an image leaves the frame empty, as it should.
    if (!v || v->empty()) return;
    value = *v;
  }
  std::string why = judge_.problem(value);
  if (why.empty() && !placed) why = "the image " + value + " could not be placed";
  if (why.empty()) return;
  // A fixed file is the same for every record: told once.
  out.add(
      (fixed ? std::string("every record") : recordName(recordIndexOf(art)) + ", frame " + frame) +
      ": " + tagText + ": " + why);
}

}  // namespace varda_cli
