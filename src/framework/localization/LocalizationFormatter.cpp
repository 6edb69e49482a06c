/*
 * Scans the format once from left to right, copying plain text and replacing numbered
 * placeholders; inserted values are not scanned again, so braces inside them stay as they are.
 */
#include "framework/localization/LocalizationFormatter.h"

namespace cw {

std::string LocalizationFormatter::Format(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // "{" digits [("," | ":") anything but braces] "}"
    std::size_t k = i + 1;
    std::size_t index = 0;
    bool digits = false;
    // The limit on k - i allows at most six digits, so the index cannot overflow.
    while (k < format.size() && format[k] >= '0' && format[k] <= '9' && k - i <= 6) {
      index = index * 10 + static_cast<std::size_t>(format[k] - '0');
      digits = true;
      ++k;
    }
    if (digits && k < format.size() && (format[k] == ':' || format[k] == ','))
      while (k < format.size() && format[k] != '}' && format[k] != '{') ++k;
    if (!digits || k >= format.size() || format[k] != '}' || index >= values.size()) {
      // Only the brace is copied and scanning resumes right after it, so "{x{0}" still gets its
      // {0} filled.
      out += c;  // not a placeholder we can fill: keep it as written
      ++i;
      continue;
    }
    out += values[index];
    i = k + 1;
  }
  return out;
}

}  // namespace cw
