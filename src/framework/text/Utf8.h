#pragma once
// Small UTF-8 helpers for crossword text: answers and grids are UTF-8, one character per cell,
// and letters of the game's languages (Latin with accents, Greek, Cyrillic) change case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cw::utf8 {

// Decodes one code point at `pos` and advances it; a malformed byte reads as U+FFFD (one byte).
char32_t Next(std::string_view text, std::size_t& pos);
void Append(std::string& out, char32_t codePoint);

[[nodiscard]] std::vector<char32_t> Decode(std::string_view text);
[[nodiscard]] std::string Encode(const std::vector<char32_t>& codePoints);
// Splits into one string per code point.
[[nodiscard]] std::vector<std::string> Characters(std::string_view text);
[[nodiscard]] std::size_t Length(std::string_view text);
// Code-point index of a byte offset (offsets inside a character count as that character).
[[nodiscard]] std::size_t IndexOfByte(std::string_view text, std::size_t byteOffset);

[[nodiscard]] char32_t ToUpper(char32_t c);
[[nodiscard]] char32_t ToLower(char32_t c);
[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] std::string ToLower(std::string_view text);
[[nodiscard]] bool IsUpper(char32_t c);
[[nodiscard]] bool IsLower(char32_t c);

}  // namespace cw::utf8
