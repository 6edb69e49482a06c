#pragma once
// Quick paths for the model's hottest JSON: the word objects of a words blob and the saved-game
// record. Reading a 15 x 15 game through nlohmann's DOM costs close to a millisecond, most of it in
// allocating map nodes; these helpers read and write the plain form directly instead.
//
// The reader is deliberately narrow. Every method returns false as soon as the text is anything
// but the simple, valid form (a \u escape, a float, a null, bad UTF-8, a number out of range ...),
// and the caller then hands the whole text to nlohmann-json, which gives the definitive result or
// error. So the quick path never has to reproduce an error message, only plain success.
//
// The writer produces byte for byte what nlohmann's dump() writes (ensure_ascii off).

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace cw::json_scan {

// Length of the valid UTF-8 sequence starting at `p` (at least one byte left), 0 when invalid.
// The same rules as nlohmann's decoder: no overlong forms, no surrogates, nothing past U+10FFFF.
inline std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  unsigned char b = p[0];
  if (b < 0x80) return 1;
  auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return p + i < end && p[i] >= lo && p[i] <= hi;
  };
  if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
  if (b == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (b == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (b == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (b >= 0xF1 && b <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (b == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

  void SkipSpace() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }
  [[nodiscard]] bool Consume(char c) {
    SkipSpace();
    if (_p < _end && *_p == c) {
      ++_p;
      return true;
    }
    return false;
  }
  [[nodiscard]] bool PeekIs(char c) {
    SkipSpace();
    return _p < _end && *_p == c;
  }
  [[nodiscard]] bool AtEnd() {
    SkipSpace();
    return _p == _end;
  }

  // A key without escapes, as a view into the text, followed by its ':'.
  [[nodiscard]] bool ReadKey(std::string_view& key) {
    if (!Consume('"')) return false;
    const char* start = _p;
    while (_p < _end && *_p != '"') {
      auto c = static_cast<unsigned char>(*_p);
      if (c == '\\' || c < 0x20 || c >= 0x80) return false;
      ++_p;
    }
    if (_p == _end) return false;
    key = std::string_view(start, static_cast<std::size_t>(_p - start));
    ++_p;
    return Consume(':');
  }

  [[nodiscard]] bool ReadString(std::string& out) {
    if (!Consume('"')) return false;
    out.clear();
    for (;;) {
      const char* run = _p;
      while (_p < _end) {
        auto c = static_cast<unsigned char>(*_p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++_p;
      }
      out.append(run, static_cast<std::size_t>(_p - run));
      if (_p == _end) return false;
      auto c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        ++_p;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (_p + 1 >= _end) return false;
        char e = _p[1];
        switch (e) {
          case '"': out.push_back('"'); break;
          case '\\': out.push_back('\\'); break;
          case '/': out.push_back('/'); break;
          case 'b': out.push_back('\b'); break;
          case 'f': out.push_back('\f'); break;
          case 'n': out.push_back('\n'); break;
          case 'r': out.push_back('\r'); break;
          case 't': out.push_back('\t'); break;
          default: return false;  // \u and anything invalid: the full reader decides
        }
        _p += 2;
        continue;
      }
      auto* u = reinterpret_cast<const unsigned char*>(_p);
      std::size_t n = Utf8SequenceLength(u, reinterpret_cast<const unsigned char*>(_end));
      if (n == 0) return false;
      out.append(_p, n);
      _p += n;
    }
  }

  // An integer in JSON's grammar that fits `Int`; floats, exponents and "-0" are left to the full reader.
  template <class Int>
  [[nodiscard]] bool ReadInteger(Int& out) {
    SkipSpace();
    bool negative = false;
    if (_p < _end && *_p == '-') {
      negative = true;
      ++_p;
    }
    if (_p == _end || *_p < '0' || *_p > '9') return false;
    if (*_p == '0' && (negative || (_p + 1 < _end && _p[1] >= '0' && _p[1] <= '9'))) return false;
    std::uint64_t magnitude = 0;
    int digits = 0;
    while (_p < _end && *_p >= '0' && *_p <= '9') {
      if (++digits > 18) return false;  // far beyond anything the model stores
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*_p - '0');
      ++_p;
    }
    if (_p < _end && (*_p == '.' || *_p == 'e' || *_p == 'E')) return false;
    auto value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        value > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
      return false;
    out = static_cast<Int>(value);
    return true;
  }

  [[nodiscard]] bool ReadBool(bool& out) {
    SkipSpace();
    if (Literal("true")) {
      out = true;
      return true;
    }
    if (Literal("false")) {
      out = false;
      return true;
    }
    return false;
  }

 private:
  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
    _p += word.size();
    return true;
  }

  const char* _p;
  const char* _end;
};

// Appends `text` as a JSON string exactly as nlohmann's dump() does. Returns false (with `out`
// partly written) when the text is not valid UTF-8.
[[nodiscard]] inline bool AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const auto* run = p;
    while (p < end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\') ++p;
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    if (p == end) break;
    unsigned char c = *p;
    if (c >= 0x80) {
      std::size_t n = Utf8SequenceLength(p, end);
      if (n == 0) return false;
      out.append(reinterpret_cast<const char*>(p), n);
      p += n;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
      }
    }
    ++p;
  }
  out.push_back('"');
  return true;
}

inline void AppendInteger(std::string& out, std::int64_t value) { out += std::to_string(value); }
inline void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

}  // namespace cw::json_scan
