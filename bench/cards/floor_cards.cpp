// The floor of the card job: only what every program that makes these cards
// must do. It reads the data file, has zint encode each EAN-13 and QR code,
// and draws the modules as rectangles and the texts with cairo into a PDF of
// ten cards a sheet, laid out as bench/cards/cards.svg lays them out. No
// template, no plug-ins, no document model: the paired benchmark divides
// VARDA's time by this program's.
//
//   floor_cards DATA.csv OUT.pdf
#include <cairo-pdf.h>
#include <cairo.h>
#include <zint.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPt = 72 / 25.4;  // points per millimetre
constexpr int kColumns = 2, kRows = 5;
constexpr double kW = 91, kH = 55;
constexpr double kLeft = (210 - kColumns * kW) / 2, kTop = (297 - kRows * kH) / 2;

// The record's fields split at commas (the bench data has no quotes).
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',')
      out.emplace_back();
    else if (c != '\r')
      out.back() += c;
  }
  return out;
}

// A zint symbol drawn centred in the box (millimetres on the card), one path
// of rectangles for its modules, its texts in DejaVu Sans.
bool drawCode(cairo_t* cr, int symbology, const std::string& data, double moduleMm, double cx,
              double cy, bool text) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = symbology;
  s->show_hrt = text ? 1 : 0;
  s->output_options |= COMPLIANT_HEIGHT;
  bool ok = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size())) < ZINT_ERROR &&
            ZBarcode_Buffer_Vector(s, 0) < ZINT_ERROR && s->vector != nullptr;
  if (ok) {
    const double f = moduleMm * kPt / 2;  // zint puts a module at 2 units
    const double x0 = cx * kPt - s->vector->width * f / 2,
                 y0 = cy * kPt - s->vector->height * f / 2;
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
      cairo_rectangle(cr, x0 + r->x * f, y0 + r->y * f, r->width * f, r->height * f);
    cairo_fill(cr);
    for (const zint_vector_string* t = s->vector->strings; t; t = t->next) {
      cairo_set_font_size(cr, t->fsize * f);
      cairo_text_extents_t e;
      const char* chars = reinterpret_cast<const char*>(t->text);
      cairo_text_extents(cr, chars, &e);
      const double dx = t->halign == 1 ? 0 : t->halign == 2 ? -e.x_advance : -e.x_advance / 2;
      cairo_move_to(cr, x0 + t->x * f + dx, y0 + t->y * f);
      cairo_show_text(cr, chars);
    }
  }
  ZBarcode_Delete(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor_cards DATA.csv OUT.pdf\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string line;
  if (!std::getline(in, line)) return 1;  // the title row
  cairo_surface_t* surface = cairo_pdf_surface_create(argv[2], 210 * kPt, 297 * kPt);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  int n = 0, failed = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = fields(line);
    if (f.size() < 4) continue;
    const int slot = n % (kColumns * kRows);
    const double x = kLeft + (slot % kColumns) * kW, y = kTop + (slot / kColumns) * kH;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 4.9 * kPt);
    cairo_move_to(cr, (x + 7) * kPt, (y + 12) * kPt);
    cairo_show_text(cr, f[0].c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 3.5 * kPt);
    cairo_move_to(cr, (x + 7) * kPt, (y + 19) * kPt);
    cairo_show_text(cr, f[1].c_str());
    if (!drawCode(cr, BARCODE_EANX, f[2], 0.33, x + 7 + 21, y + 27 + 11, true)) ++failed;
    if (!drawCode(cr, BARCODE_QRCODE, f[3], 0.8, x + 62 + 12, y + 20 + 12, false)) ++failed;
    if (++n % (kColumns * kRows) == 0) cairo_show_page(cr);
  }
  if (n % (kColumns * kRows) != 0) cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (failed > 0) std::fprintf(stderr, "floor_cards: %d codes could not be drawn\n", failed);
  return ok && failed == 0 ? 0 : 1;
}
