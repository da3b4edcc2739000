/*
 * Turns a format text and a list of tagged arguments into a string in one walk over the text.
 * Plain characters are copied; each conversion takes the next argument and is rebuilt before
 * snprintf sees it, so the argument's own kind decides how it is read. The buffer overload runs
 * the string one and cuts the result to fit.
 */
#include "koral_format.h"

#include <cstdio>
#include <cstring>

std::string KoralFormat(const char* fmt, std::initializer_list<FmtArg> args) {
  std::string out;
  const FmtArg* next = args.begin();
  for (const char* p = fmt; *p != 0; ++p) {
    if (*p != '%') {
      out.push_back(*p);
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out.push_back('%');
      continue;
    }
    while (*p != 0 && strchr("-+ 0#", *p) != nullptr) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    while (*p == 'l') ++p;
    char conv = *p;
    // An unknown or overlong conversion is copied out as text and uses up no argument.
    if (conv == 0 || strchr("sdif", conv) == nullptr || p - start > 12) {
      out.append(start, static_cast<size_t>((conv == 0 ? p : p + 1) - start));
      if (conv == 0) break;
      continue;
    }
    // Rebuild one conversion from checked characters, with the length fixed
    // to what the argument is.
    std::string desc(start, static_cast<size_t>(p - start));
    while (!desc.empty() && desc.back() == 'l') desc.pop_back();
    char buf[512];
    buf[0] = 0;
    // When the arguments run out, a is null and the conversion prints an empty text or zero.
    const FmtArg* a = next != args.end() ? next++ : nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (conv == 's') {
      const char* s = (a != nullptr && a->kind == FmtArg::kStr && a->s != nullptr) ? a->s : "";
      out.append(s);  // strings are not padded by any text of the table
    } else if (conv == 'f') {
      // An integer is converted for %f: 3 under "%7.1f" prints as 3.0 after four blanks.
      double d = a == nullptr ? 0 : a->kind == FmtArg::kReal ? a->d : static_cast<double>(a->i);
      snprintf(buf, sizeof buf, (desc + "f").c_str(), d);
      out.append(buf);
    } else {
      long v = a == nullptr ? 0 : a->kind == FmtArg::kInt ? a->i : static_cast<long>(a->d);
      // The l's were stripped above, so %d and %ld both become %ld, which matches the long v.
      snprintf(buf, sizeof buf, (desc + "ld").c_str(), v);
      out.append(buf);
    }
#pragma GCC diagnostic pop
  }
  return out;
}

void KoralFormat(char* out, size_t n, const char* fmt, std::initializer_list<FmtArg> args) {
  if (n == 0) return;
  std::string s = KoralFormat(fmt, args);
  size_t len = s.size() < n - 1 ? s.size() : n - 1;
  memcpy(out, s.data(), len);
  out[len] = 0;
}
