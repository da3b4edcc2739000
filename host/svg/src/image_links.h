// The image links of kept SVG: the reader keeps them as absolute paths, so
// that renderers find them and a write elsewhere can link them again.
#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace host::svg {

// Calls f with the href (or xlink:href) of each image element at or below n.
template <class F>
void forEachImageLink(pugi::xml_node n, F f) {
  struct Walk : pugi::xml_tree_walker {
    F* f;
    static void visit(pugi::xml_node e, F& f) {
      const std::string_view name = e.name();
      if (name != "image" && name != "svg:image") return;
      for (pugi::xml_attribute a : e.attributes()) {
        const std::string_view an = a.name();
        if (an == "href" || an == "xlink:href") f(a);
      }
    }
    bool for_each(pugi::xml_node& e) override {
      visit(e, *f);
      return true;
    }
  } walk;
  walk.f = &f;
  Walk::visit(n, f);
  n.traverse(walk);
}

}  // namespace host::svg
