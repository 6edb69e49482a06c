/*
 * Saves lexicon entries as tab-separated lines and parses such lines back. Writer and reader agree
 * by field position alone, so a field added or moved in one must be matched in the other. Theme
 * tags travel as names: the writer spells out each set bit, and the reader turns names back into
 * bits through ThemeFromName. Reading stops with an exception at the first malformed line, so a
 * caller gets the whole list or none.
 */
#include "constructor/wordnet/LexiconEntry.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace cw {

// Only `name` is folded to lower case, so kThemeNames must stay lower case. The matching index is
// cast straight to Theme, which ties the order of the names to the enum's.
std::optional<Theme> ThemeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kThemeCount; ++i) {
    const std::string_view candidate = kThemeNames[i];
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (std::size_t c = 0; c < name.size() && same; ++c) {
      const char ch = (name[c] >= 'A' && name[c] <= 'Z') ? static_cast<char>(name[c] - 'A' + 'a') : name[c];
      same = ch == candidate[c];
    }
    if (same) return static_cast<Theme>(i);
  }
  return std::nullopt;
}

void WriteLexiconFile(const std::filesystem::path& path, const std::vector<LexiconEntry>& entries) {
  // The temporary sits beside the target, so the final rename stays within one directory.
  const auto temp = std::filesystem::path(path).concat(".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the lexicon file " + temp.string());
    out << "# answer\tclue\tfamiliarity\ttags\thard clue\tlevel\tparts of speech\n";
    for (const auto& e : entries) {
      out << e.answer << '\t' << e.clue << '\t' << e.familiarity << '\t';
      bool first = true;
      for (std::size_t t = 0; t < kThemeCount; ++t)
        if (e.tags & ThemeBit(static_cast<Theme>(t))) {
          if (!first) out << ',';
          out << kThemeNames[t];
          first = false;
        }
      out << '\t' << e.hardClue << '\t' << e.level << '\t' << e.pos << e.hardPos;
      // A line has seven fields without a base and eight with one; the reader goes by that count.
      if (!e.base.empty()) out << '\t' << e.base;
      out << '\n';
    }
    // Pushes buffered text out so that a late write error, such as a full disk, is seen before the
    // old lexicon is replaced.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the lexicon file " + temp.string());
  }
  // Replace in one step so that a failed build never leaves half a lexicon behind.
  std::filesystem::rename(temp, path);
}

namespace {

// Empty fields are kept, so missing tags or a missing hard clue do not shift the fields after
// them. The views point into the caller's line and hold only until it changes.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

std::vector<LexiconEntry> ReadLexiconFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the lexicon file " + path.string());
  std::vector<LexiconEntry> entries;
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(path.string() + ":" + std::to_string(lineNumber) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto fields = SplitTabs(line);
    if (fields.size() != 5 && fields.size() != 7 && fields.size() != 8) fail("expected 5, 7 or 8 tab-separated fields");
    LexiconEntry e;
    e.answer = std::string(fields[0]);
    if (e.answer.size() < kMinAnswerLength || e.answer.size() > kMaxAnswerLength) fail("answer length out of range");
    for (char c : e.answer)
      if (c < 'A' || c > 'Z') fail("answer is not A-Z only");
    e.clue = std::string(fields[1]);
    if (e.clue.empty()) fail("empty clue");
    const auto* begin = fields[2].data();
    const auto* end = begin + fields[2].size();
    // The end check refuses trailing text: "12x" parses as 12 but stops at the x.
    if (auto [ptr, ec] = std::from_chars(begin, end, e.familiarity); ec != std::errc{} || ptr != end)
      fail("familiarity is not a number");
    std::string_view tags = fields[3];
    // "animals,food" takes two passes, setting bit 0 and then bit 1, for a mask of 3.
    while (!tags.empty()) {
      const auto comma = tags.find(',');
      const auto name = tags.substr(0, comma);
      const auto theme = ThemeFromName(name);
      if (!theme) fail("unknown theme tag '" + std::string(name) + "'");
      e.tags = static_cast<std::uint8_t>(e.tags | ThemeBit(*theme));
      tags = comma == std::string_view::npos ? std::string_view{} : tags.substr(comma + 1);
    }
    e.hardClue = std::string(fields[4]);
    if (fields.size() >= 7) {
      const auto* levelBegin = fields[5].data();
      const auto* levelEnd = levelBegin + fields[5].size();
      if (auto [ptr, ec] = std::from_chars(levelBegin, levelEnd, e.level); ec != std::errc{} || ptr != levelEnd)
        fail("level is not a number");
      if (fields[6].size() != 2) fail("parts of speech must be two letters");
      e.pos = fields[6][0];
      e.hardPos = fields[6][1];
    }
    if (fields.size() == 8) e.base = std::string(fields[7]);
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace cw
