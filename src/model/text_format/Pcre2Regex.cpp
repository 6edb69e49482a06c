/*
 * Compiles a PCRE2 pattern once and runs searches over UTF-8 text, with positions counted in
 * bytes. Search leaves the match offsets in the match data the object owns, and Group and
 * GroupText read them from there, so they belong after a Search that returned true. ReplaceAll
 * drives Search and Group in a loop and so overwrites the groups of an earlier search.
 */
#include "model/text_format/Pcre2Regex.h"

namespace cw {

namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  // A negative length means PCRE2 has no text for the code or the buffer is too small, so the bare
  // number is reported.
  if (length < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// The high bits of the lead byte give the length: 0xC3 & 0xE0 is 0xC0, so two bytes. A byte that
// leads no sequence counts as one, so a caller stepping by the result still advances.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

Pcre2Regex::Pcre2Regex(std::string_view pattern, std::uint32_t extraOptions) : _pattern(pattern) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  _code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                            PCRE2_UTF | PCRE2_UCP | extraOptions, &errorCode, &errorOffset, nullptr));
  if (!_code)
    throw RegexError("the pattern \"" + _pattern + "\" does not compile at offset " + std::to_string(errorOffset) +
                     ": " + ErrorText(errorCode));
  // Sized from the pattern, so the offset vector has a pair for every group.
  _matchData.reset(pcre2_match_data_create_from_pattern(_code.get(), nullptr));
  if (!_matchData) throw RegexError("out of memory for the match data of \"" + _pattern + "\"");
}

bool Pcre2Regex::Search(std::string_view subject, std::size_t start) {
  // A start equal to the size is allowed, because an empty match can lie at the very end.
  if (start > subject.size()) return false;
  int rc = pcre2_match(_code.get(), reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0,
                       _matchData.get(), nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) throw RegexError("matching \"" + _pattern + "\" failed: " + ErrorText(rc));
  return true;
}

Pcre2Regex::Span Pcre2Regex::Group(int index) const {
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(_matchData.get());
  auto count = static_cast<int>(pcre2_get_ovector_count(_matchData.get()));
  // Offsets lie in pairs: group 2 occupies entries 4 and 5.
  if (index < 0 || index >= count || ovector[2 * index] == PCRE2_UNSET) return Span{ovector[0], ovector[0]};
  return Span{ovector[2 * index], ovector[2 * index + 1]};
}

std::string_view Pcre2Regex::GroupText(std::string_view subject, int index) const {
  Span span = Group(index);
  return subject.substr(span.begin, span.Size());
}

std::string Pcre2Regex::ReplaceAll(std::string_view subject, std::string_view replacement) {
  std::string out;
  out.reserve(subject.size());
  std::size_t copied = 0;
  std::size_t pos = 0;
  // Replacing x* by "-" in "ab" finds empty matches at 0, 1 and 2. The first two each add "-" and
  // the character stepped over, the last adds "-" and ends the loop, giving "-a-b-".
  while (pos <= subject.size() && Search(subject, pos)) {
    Span match = Group(0);
    out.append(subject.substr(copied, match.begin - copied));
    out.append(replacement);
    copied = match.end;
    if (match.end > match.begin) {
      pos = match.end;
    } else {
      // An empty match: step over one character so the search moves on.
      if (match.end >= subject.size()) break;
      // A whole character is skipped because PCRE2 rejects a start offset inside a UTF-8 sequence.
      std::size_t step = Utf8SequenceLength(static_cast<unsigned char>(subject[match.end]));
      out.append(subject.substr(match.end, step));
      copied = match.end + step;
      pos = copied;
    }
  }
  if (copied < subject.size()) out.append(subject.substr(copied));
  return out;
}

}  // namespace cw
