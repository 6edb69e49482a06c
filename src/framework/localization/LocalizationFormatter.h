#pragma once
// Fills the numbered placeholders of a localised format: "Crossword {0} of {1}".
// "{{" and "}}" stand for literal braces. A format part after the index ("{0:N0}", "{1,5}") is
// accepted and ignored: the values arrive as finished text. A placeholder without a value stays
// in the text as it is, so a translation with one placeholder too many shows, rather than
// losing words.

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class LocalizationFormatter {
 public:
  [[nodiscard]] static std::string Format(std::string_view format, const std::vector<std::string>& values);

  template <class... Values>
  [[nodiscard]] static std::string FormatValues(std::string_view format, const Values&... values) {
    return Format(format, std::vector<std::string>{ToText(values)...});
  }

 private:
  static std::string ToText(const std::string& v) { return v; }
  static std::string ToText(std::string_view v) { return std::string(v); }
  static std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }
  template <std::integral T>
  static std::string ToText(T v) { return std::to_string(v); }
};

}  // namespace cw
