/*
 * Walks UTF-8 strings one code point at a time: Next decodes and moves the position, the other
 * readers loop on it, and Append does the reverse. Malformed bytes decode to U+FFFD, so decoding
 * and encoding again alters such text, whereas Characters copies the original bytes. Case changes
 * use the TextCase mapping.
 */
#include "framework/text/Utf8.h"

#include "framework/localization/TextCase.h"

namespace cw::utf8 {

// `pos` must be below text.size(), since the first byte is read without a check.
char32_t Next(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || pos + static_cast<std::size_t>(extra) >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload: masks 0x1F, 0x0F and 0x07 for one, two and three continuation
  // bytes. For C3 A9, 0x03 and then (3 << 6) | 0x29 give 0xE9.
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(pos + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh: C3
      // 41 yields U+FFFD, then 'A'.
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
  return out;
}

std::string Encode(const std::vector<char32_t>& codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) Append(out, cp);
  return out;
}

std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    Next(text, pos);
    out.emplace_back(text.substr(start, pos - start));
  }
  return out;
}

std::size_t Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
  return n;
}

std::size_t IndexOfByte(std::string_view text, std::size_t byteOffset) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size() && pos < byteOffset; ++n) Next(text, pos);
  return n;
}

// One mapping of letter case for the whole game: the one localised texts use.
char32_t ToUpper(char32_t c) { return ToUpperCodePoint(c); }
char32_t ToLower(char32_t c) { return ToLowerCodePoint(c); }

// A letter counts as upper when lowering changes it, so digits and ß are neither upper nor lower.
bool IsUpper(char32_t c) { return ToLower(c) != c; }
bool IsLower(char32_t c) { return ToUpper(c) != c; }

// Maps one code point to one, so ß stays ß and the character count holds, unlike ApplyTextCase,
// which writes SS.
std::string ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) Append(out, ToUpper(Next(text, pos)));
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) Append(out, ToLower(Next(text, pos)));
  return out;
}

}  // namespace cw::utf8
