/*
 * Turns scalar values into text and back. Reading trims white space, then parses by name or with
 * the locale-independent from_chars, and takes a number only if the parse used up the whole text,
 * so "12abc" is refused rather than read as 12. Failures throw SerializationError quoting the
 * untrimmed input, which QuoteForLog shortens.
 */
#include "framework/variables/CustomSerializer.h"

#include <charconv>

namespace cw {

namespace {

// Returns a view into the caller's buffer, which must outlive it; text of nothing but white space
// gives an empty view.
std::string_view TrimSpace(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters only, so the result does not depend on the device locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string QuoteForLog(std::string_view text) {
  // The limit counts bytes, not characters: a 200-byte text shows its first 120 bytes, then "..."
  // and "(200 bytes)".
  constexpr std::size_t kMax = 120;
  if (text.size() <= kMax) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kMax)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

std::string CustomSerializer_Bool::Serialize(const bool& value) const { return value ? "true" : "false"; }

bool CustomSerializer_Bool::Deserialize(std::string_view text) const {
  std::string_view t = TrimSpace(text);
  if (EqualsIgnoreCase(t, "true") || t == "1") return true;
  if (EqualsIgnoreCase(t, "false") || t == "0") return false;
  throw SerializationError("not a boolean: " + QuoteForLog(text));
}

std::string CustomSerializer_Int::Serialize(const int& value) const { return std::to_string(value); }

int CustomSerializer_Int::Deserialize(std::string_view text) const {
  std::string_view t = TrimSpace(text);
  // from_chars rejects a leading '+', so it is dropped here: "+5" reads as 5. The '-' test keeps
  // "+-5" an error; without it, that would read as -5.
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec == std::errc::result_out_of_range) throw SerializationError("integer out of range: " + QuoteForLog(text));
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw SerializationError("not an integer: " + QuoteForLog(text));
  return value;
}

std::string CustomSerializer_Float::Serialize(const float& value) const {
  char buffer[64];
  // Given no format or precision, to_chars picks the shortest text that round-trips, so 0.1f
  // becomes "0.1".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

float CustomSerializer_Float::Deserialize(std::string_view text) const {
  std::string_view t = TrimSpace(text);
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
  float value = 0.0f;
  // Exponents are accepted ("1e3" is 1000), and so are "inf" and "nan", so the result may be
  // non-finite.
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec == std::errc::result_out_of_range) throw SerializationError("number out of range: " + QuoteForLog(text));
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw SerializationError("not a number: " + QuoteForLog(text));
  return value;
}

DateTime CustomSerializer_DateTime::Deserialize(std::string_view text) const {
  auto value = DateTime::ParseIso(TrimSpace(text));
  if (!value) throw SerializationError("not a date-time: " + QuoteForLog(text));
  return *value;
}

std::string CustomSerializer_SystemLanguage::Serialize(const SystemLanguage& value) const {
  std::string_view name = EnumName(value);
  // A value outside the table (never produced by the game) is kept by number rather than lost.
  if (name.empty()) return std::to_string(static_cast<int>(value));
  return std::string(name);
}

SystemLanguage CustomSerializer_SystemLanguage::Deserialize(std::string_view text) const {
  std::string_view t = TrimSpace(text);
  // Names go first; the number is the fallback matching Serialize. It is cast without checking the
  // table, so an unnamed value survives a round trip.
  if (auto language = EnumFromName<SystemLanguage>(t)) return *language;
  int number = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
  if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return static_cast<SystemLanguage>(number);
  throw SerializationError("not a language name: " + QuoteForLog(text));
}

}  // namespace cw
