/*
 * Sets a rectangle's edges or moves them inward in place; null is ignored and negative insets
 * enlarge it.
 */
#include "varda_units/as_rect.h"

void SetASRect(ASRect* r, ASInt16 top, ASInt16 left, ASInt16 bottom, ASInt16 right) {
  if (r == nullptr) return;
  r->top = top;
  r->left = left;
  r->bottom = bottom;
  r->right = right;
}

void InsetASRect(ASRect* r, ASInt16 dh, ASInt16 dv) {
  if (r == nullptr) return;
  r->left += dh;
  r->right -= dh;
  r->top += dv;
  r->bottom -= dv;
}
