#pragma once
// Letter case for localised texts, and the UTF-8 case mapping behind it.
//
// The mapping covers ASCII, Latin-1, Latin Extended-A, Latin Extended Additional (Vietnamese),
// Greek and Cyrillic; other characters keep their case. German ß becomes "SS" in upper case,
// and a lowered Greek Σ becomes ς at the end of a word. Bytes that are not valid UTF-8 pass
// through untouched.
//
// Capitalized and TitleCase only raise letters (the first letter of the text, of each word);
// everything else stays as the translator wrote it, so German nouns and acronyms survive.
// The SMART_ variants leave rich-text tags (<sprite name="coins">, </b>, <color=#fff>) and
// placeholders ({0}, {1:N0}) untouched, so a format can be cased before it is filled.

#include <array>
#include <string>
#include <string_view>

#include "framework/EnumNames.h"

namespace cw {

enum class TextCase {
  AsIs = 0,
  UPPERCASE = 1,
  lowercase = 2,
  Capitalized = 3,
  TitleCase = 4,
  SMART_UPPERCASE = 5,
  smart_lowercase = 6,
  Smart_Capitalized = 7,
  Smart_TitleCase = 8,
};

template <>
struct EnumNames<TextCase> {
  static constexpr std::array<EnumEntry<TextCase>, 9> kValues{{
      {TextCase::AsIs, "AsIs"},
      {TextCase::UPPERCASE, "UPPERCASE"},
      {TextCase::lowercase, "lowercase"},
      {TextCase::Capitalized, "Capitalized"},
      {TextCase::TitleCase, "TitleCase"},
      {TextCase::SMART_UPPERCASE, "SMART_UPPERCASE"},
      {TextCase::smart_lowercase, "smart_lowercase"},
      {TextCase::Smart_Capitalized, "Smart_Capitalized"},
      {TextCase::Smart_TitleCase, "Smart_TitleCase"},
  }};
};

[[nodiscard]] std::string ApplyTextCase(std::string_view text, TextCase textCase);

// Simple one-to-one mappings of one code point (ß has no single upper-case letter: unchanged).
[[nodiscard]] char32_t ToUpperCodePoint(char32_t c);
[[nodiscard]] char32_t ToLowerCodePoint(char32_t c);

}  // namespace cw
