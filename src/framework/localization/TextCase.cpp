#include "framework/localization/TextCase.h"

#include <cstdint>
#include <vector>

namespace cw {

namespace {

constexpr char32_t kSharpS = 0xDF;
constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kFinalSigma = 0x3C2;

bool Even(char32_t c) { return (c & 1u) == 0; }
bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

}  // namespace

char32_t ToUpperCodePoint(char32_t c) {
  if (In(c, 'a', 'z')) return c - 32;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;  // micro sign -> Greek capital mu
  if (In(c, 0xE0, 0xFE) && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: pairs of capital and small letters, the parity flipping twice.
  if (c == 0x131) return 'I';  // dotless i
  if (In(c, 0x100, 0x137)) return Even(c) || c == 0x130 ? c : c - 1;
  if (In(c, 0x139, 0x148)) return Even(c) ? c - 1 : c;
  if (In(c, 0x14A, 0x177)) return Even(c) ? c : c - 1;
  if (In(c, 0x179, 0x17E)) return Even(c) ? c - 1 : c;
  if (c == 0x17F) return 'S';  // long s
  // Greek.
  if (c == 0x3AC) return 0x386;
  if (In(c, 0x3AD, 0x3AF)) return c - 37;
  if (In(c, 0x3B1, 0x3C1)) return c - 32;
  if (c == kFinalSigma) return kCapitalSigma;
  if (In(c, 0x3C3, 0x3CB)) return c - 32;
  if (c == 0x3CC) return 0x38C;
  if (In(c, 0x3CD, 0x3CE)) return c - 63;
  if (In(c, 0x3D8, 0x3EF)) return Even(c) ? c : c - 1;
  // Cyrillic and Cyrillic Supplement.
  if (In(c, 0x430, 0x44F)) return c - 32;
  if (In(c, 0x450, 0x45F)) return c - 80;
  if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF)) return Even(c) ? c : c - 1;
  if (c == 0x4CF) return 0x4C0;
  if (In(c, 0x4C1, 0x4CE)) return Even(c) ? c - 1 : c;
  if (In(c, 0x4D0, 0x52F)) return Even(c) ? c : c - 1;
  // Latin Extended Additional.
  if (In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF)) return Even(c) ? c : c - 1;
  return c;
}

char32_t ToLowerCodePoint(char32_t c) {
  if (In(c, 'A', 'Z')) return c + 32;
  if (c < 0xC0) return c;
  if (In(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;
  if (c == 0x130) return 'i';  // capital I with dot
  if (In(c, 0x100, 0x137)) return Even(c) && c != 0x130 ? c + 1 : c;
  if (In(c, 0x139, 0x148)) return Even(c) ? c : c + 1;
  if (In(c, 0x14A, 0x177)) return Even(c) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (In(c, 0x179, 0x17E)) return Even(c) ? c : c + 1;
  if (c == 0x386) return 0x3AC;
  if (In(c, 0x388, 0x38A)) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (In(c, 0x38E, 0x38F)) return c + 63;
  if (In(c, 0x391, 0x3A1) || In(c, 0x3A3, 0x3AB)) return c + 32;
  if (In(c, 0x3D8, 0x3EF)) return Even(c) ? c + 1 : c;
  if (In(c, 0x400, 0x40F)) return c + 80;
  if (In(c, 0x410, 0x42F)) return c + 32;
  if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF)) return Even(c) ? c + 1 : c;
  if (c == 0x4C0) return 0x4CF;
  if (In(c, 0x4C1, 0x4CE)) return Even(c) ? c : c + 1;
  if (In(c, 0x4D0, 0x52F)) return Even(c) ? c + 1 : c;
  if (c == 0x1E9E) return kSharpS;  // capital sharp s
  if (In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF)) return Even(c) ? c + 1 : c;
  return c;
}

namespace {

// One character of the text: its code point, or the single byte it was when it is not UTF-8.
struct Glyph {
  char32_t cp = 0;
  bool valid = true;
  std::string_view raw;
  enum class Shield : std::uint8_t { None, Tag, Placeholder };
  Shield shield = Shield::None;  // inside markup that the smart cases leave alone
};

std::vector<Glyph> Decode(std::string_view text) {
  std::vector<Glyph> glyphs;
  glyphs.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      length = 1;
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      length = 2;
      cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
      length = 3;
      cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
      length = 4;
      cp = b0 & 0x07u;
    }
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms and surrogates are not characters either.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (cp < kMin[length] || cp > 0x10FFFF || In(cp, 0xD800, 0xDFFF))) valid = false;
    if (!valid) length = 1;
    glyphs.push_back(Glyph{valid ? cp : 0, valid, text.substr(i, length), Glyph::Shield::None});
    i += length;
  }
  return glyphs;
}

void Encode(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsCased(char32_t c) { return ToUpperCodePoint(c) != c || ToLowerCodePoint(c) != c || c == kSharpS; }

bool IsSpace(char32_t c) {
  return c == ' ' || In(c, '\t', '\r') || c == 0xA0 || In(c, 0x2000, 0x200B) || c == 0x202F || c == 0x3000;
}

// Marks that come before or around a word without starting it: quotes, brackets, ¡, ¿, «, dashes.
bool IsLeadingMark(char32_t c) {
  if (c < 0x80) return c != '_' && ((c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~'));
  return In(c, 0xA1, 0xBF) || In(c, 0x2010, 0x206F);
}

// Tags: '<' then a letter, '/', '#' or '!' up to the next '>' (with no '<' between).
// Placeholders: '{' then a digit up to the next '}' (with no '{' between).
void ShieldMarkup(std::vector<Glyph>& glyphs) {
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const char32_t open = glyphs[i].cp;
    if (open != '<' && open != '{') continue;
    if (i + 1 >= glyphs.size()) break;
    const char32_t first = glyphs[i + 1].cp;
    const char32_t close = open == '<' ? '>' : '}';
    const bool starts = open == '<' ? (In(first | 0x20u, 'a', 'z') || first == '/' || first == '#' || first == '!')
                                    : In(first, '0', '9');
    if (!starts) continue;
    std::size_t end = i + 1;
    while (end < glyphs.size() && glyphs[end].cp != close && glyphs[end].cp != open) ++end;
    if (end >= glyphs.size() || glyphs[end].cp != close) continue;
    const auto shield = open == '<' ? Glyph::Shield::Tag : Glyph::Shield::Placeholder;
    for (std::size_t k = i; k <= end; ++k) glyphs[k].shield = shield;
    i = end;
  }
}

void AppendUpper(std::string& out, const Glyph& g, bool title) {
  if (g.cp == kSharpS) {
    out += title ? "Ss" : "SS";
    return;
  }
  const char32_t upper = ToUpperCodePoint(g.cp);
  if (upper == g.cp)
    out += g.raw;
  else
    Encode(out, upper);
}

void AppendLower(std::string& out, const std::vector<Glyph>& glyphs, std::size_t i) {
  const Glyph& g = glyphs[i];
  char32_t lower = ToLowerCodePoint(g.cp);
  if (g.cp == kCapitalSigma) {
    // Final sigma: a Σ after a letter and not before one ends a word.
    auto letterAt = [&](std::size_t k) {
      return glyphs[k].shield == Glyph::Shield::None && glyphs[k].valid && IsCased(glyphs[k].cp);
    };
    const bool after = i > 0 && letterAt(i - 1);
    const bool before = i + 1 < glyphs.size() && letterAt(i + 1);
    if (after && !before) lower = kFinalSigma;
  }
  if (lower == g.cp)
    out += g.raw;
  else
    Encode(out, lower);
}

}  // namespace

std::string ApplyTextCase(std::string_view text, TextCase textCase) {
  if (textCase == TextCase::AsIs) return std::string(text);
  std::vector<Glyph> glyphs = Decode(text);
  const bool smart = static_cast<int>(textCase) >= static_cast<int>(TextCase::SMART_UPPERCASE);
  if (smart) ShieldMarkup(glyphs);

  std::string out;
  out.reserve(text.size() + 8);
  bool capitalizeNext = true;  // Capitalized: until the first word; TitleCase: at every word start
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.shield != Glyph::Shield::None || !g.valid) {
      // A placeholder will be text on screen (a number, a name): it is the word's first character.
      // A tag is invisible and changes nothing.
      if (g.shield == Glyph::Shield::Placeholder) capitalizeNext = false;
      out += g.raw;
      continue;
    }
    switch (textCase) {
      case TextCase::UPPERCASE:
      case TextCase::SMART_UPPERCASE:
        AppendUpper(out, g, false);
        break;
      case TextCase::lowercase:
      case TextCase::smart_lowercase:
        AppendLower(out, glyphs, i);
        break;
      case TextCase::Capitalized:
      case TextCase::Smart_Capitalized:
      case TextCase::TitleCase:
      case TextCase::Smart_TitleCase: {
        const bool title = textCase == TextCase::TitleCase || textCase == TextCase::Smart_TitleCase;
        if (IsSpace(g.cp)) {
          if (title) capitalizeNext = true;
          out += g.raw;
        } else if (IsLeadingMark(g.cp)) {
          out += g.raw;
        } else {
          // The first character of a word: raised when it is a letter; a digit starts a word too.
          if (capitalizeNext)
            AppendUpper(out, g, true);
          else
            out += g.raw;
          capitalizeNext = false;
        }
        break;
      }
      case TextCase::AsIs:
        out += g.raw;
        break;
    }
  }
  return out;
}

}  // namespace cw
