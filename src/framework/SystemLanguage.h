/*
 * Pairs each language number with its identifier as text, in a compile-time table that specialises
 * EnumNames for this enumeration. The enumerators and the table entries are two separate lists, so
 * a new language has to be added to both. The macro that builds the entries is undefined again
 * after the table, which keeps it out of the files that include this one.
 */
#pragma once
// The platform's system-language enumeration: what the device says it speaks and what the game's
// current language is. Stored by name; the numbers are those of the engine and must not change.

#include <array>

#include "framework/EnumNames.h"

namespace cw {

enum class SystemLanguage {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
  Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
  Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
  Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
  Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
  Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42
};

// #v is the enumerator's own spelling: CW_LANG(Thai) gives SystemLanguage::Thai with "Thai".
// Renaming an enumerator therefore also changes its name as text.
#define CW_LANG(v) EnumEntry<SystemLanguage>{SystemLanguage::v, #v}
template <> struct EnumNames<SystemLanguage> {
  // The array's length is deduced from the entries, so leaving one out still compiles.
  static constexpr std::array kValues{
      CW_LANG(Afrikaans), CW_LANG(Arabic), CW_LANG(Basque), CW_LANG(Belarusian), CW_LANG(Bulgarian), CW_LANG(Catalan),
      CW_LANG(Chinese), CW_LANG(Czech), CW_LANG(Danish), CW_LANG(Dutch), CW_LANG(English), CW_LANG(Estonian),
      CW_LANG(Faroese), CW_LANG(Finnish), CW_LANG(French), CW_LANG(German), CW_LANG(Greek), CW_LANG(Hebrew),
      CW_LANG(Hungarian), CW_LANG(Icelandic), CW_LANG(Indonesian), CW_LANG(Italian), CW_LANG(Japanese),
      CW_LANG(Korean), CW_LANG(Latvian), CW_LANG(Lithuanian), CW_LANG(Norwegian), CW_LANG(Polish),
      CW_LANG(Portuguese), CW_LANG(Romanian), CW_LANG(Russian), CW_LANG(SerboCroatian), CW_LANG(Slovak),
      CW_LANG(Slovenian), CW_LANG(Spanish), CW_LANG(Swedish), CW_LANG(Thai), CW_LANG(Turkish), CW_LANG(Ukrainian),
      CW_LANG(Vietnamese), CW_LANG(ChineseSimplified), CW_LANG(ChineseTraditional), CW_LANG(Unknown)};
};
#undef CW_LANG

}  // namespace cw
