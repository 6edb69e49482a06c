#pragma once
// A compiled PCRE2 pattern over UTF-8 text, with Unicode classes as the content team's tools know
// them from .NET: \w, \d and \b see accented and non-Latin letters (PCRE2_UTF | PCRE2_UCP).
// Compile a fixed pattern once and keep it; every search reuses the object's match data, so one
// object serves one thread at a time.

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cw {

// Thrown for a pattern that does not compile or a subject that is not valid UTF-8.
class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Pcre2Regex {
 public:
  // A matched range in bytes of the subject.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    [[nodiscard]] std::size_t Size() const { return end - begin; }
  };

  // `extraOptions` adds compile options such as PCRE2_CASELESS. Throws RegexError.
  explicit Pcre2Regex(std::string_view pattern, std::uint32_t extraOptions = 0);

  // Finds the first match starting at byte `start` or later. On success Group(i) reads the
  // groups of this match until the next search. Throws RegexError on invalid UTF-8.
  [[nodiscard]] bool Search(std::string_view subject, std::size_t start = 0);
  // Group 0 is the whole match. An unset group is the empty span at the match start.
  [[nodiscard]] Span Group(int index) const;
  [[nodiscard]] std::string_view GroupText(std::string_view subject, int index) const;

  // Every non-overlapping match replaced by `replacement` (taken literally).
  [[nodiscard]] std::string ReplaceAll(std::string_view subject, std::string_view replacement);

 private:
  struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
  };
  struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
  };

  std::unique_ptr<pcre2_code, CodeDeleter> _code;
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> _matchData;
  std::string _pattern;
};

}  // namespace cw
