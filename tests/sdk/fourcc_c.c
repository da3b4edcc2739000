/* The C form of the four-character code macro, for comparison with C++'s. */
#include "varda_sdk/types.h"

ASErr varda_fourcc_in_c(char a, char b, char c, char d);
ASErr varda_fourcc_in_c(char a, char b, char c, char d) {
  return VARDA_FOURCC(a, b, c, d);
}
