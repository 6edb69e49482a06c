/*
 * Keeps ";" and "_" free to act as separators by removing them from key and value text before the
 * pieces are joined. Split therefore cuts first and decodes each half afterwards; decoding earlier
 * would bring back underscores that look like separators.
 */
#include "framework/variables/CustomSerializer_Dictionary.h"

namespace cw {

std::optional<std::string> DictionaryText::EncodeKey(std::string_view keyText) {
  // A key is plain text, not JSON, so it has no escape form to fall back on.
  if (keyText.find(kEntrySeparator) != std::string_view::npos || keyText.find(kUnderscoreMark) != std::string_view::npos)
    return std::nullopt;
  std::string out;
  out.reserve(keyText.size());
  for (char c : keyText) {
    if (c == '_')
      out += kUnderscoreMark;
    else
      out += c;
  }
  return out;
}

// Tricky: the order matters. A literal "↔" must be escaped before "_" turns into "↔", or reading
// would take it for an underscore. Matching the three UTF-8 bytes of "↔" is safe byte by byte,
// since its first byte can only ever start a character.
std::string DictionaryText::EncodeValue(std::string_view jsonText) {
  std::string out;
  out.reserve(jsonText.size() + 8);
  for (std::size_t i = 0; i < jsonText.size(); ++i) {
    char c = jsonText[i];
    if (c == ';') {
      // Decode leaves this escape alone; the JSON parser turns it back into ";" later.
      out += "\\u003b";
    } else if (c == '_') {
      out += kUnderscoreMark;
    } else if (jsonText.compare(i, kUnderscoreMark.size(), kUnderscoreMark) == 0) {
      out += "\\u2194";
      // The loop's own ++i steps over the last byte of the mark.
      i += kUnderscoreMark.size() - 1;
    } else {
      out += c;
    }
  }
  return out;
}

std::string DictionaryText::Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, kUnderscoreMark.size(), kUnderscoreMark) == 0) {
      out += '_';
      i += kUnderscoreMark.size() - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

void DictionaryText::Split(std::string_view text, const std::function<void(std::string, std::string)>& entry,
                           const std::function<void(std::string_view)>& malformed) {
  std::size_t start = 0;
  // "<=" lets start reach the end after a trailing ";": for "a_1;" the second pass sees an empty
  // piece, then start becomes 5 and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find(kEntrySeparator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    start = end + kEntrySeparator.size();
    if (piece.empty()) continue;
    std::size_t separator = piece.find(kKeyValueSeparator);
    // With two separators, as in "a_b_1", the end of the key would be ambiguous.
    if (separator == std::string_view::npos ||
        piece.find(kKeyValueSeparator, separator + kKeyValueSeparator.size()) != std::string_view::npos) {
      malformed(piece);
      continue;
    }
    entry(Decode(piece.substr(0, separator)), Decode(piece.substr(separator + kKeyValueSeparator.size())));
  }
}

}  // namespace cw
