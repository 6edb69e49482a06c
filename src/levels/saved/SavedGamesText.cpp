/*
 * Writes and splits the length-framed text of saved games. Read walks the text record by record:
 * it takes the two sizes from the header line, cuts out id and JSON by length, and stops at the
 * first place where the framing does not hold, handing back the rest unsplit.
 */
#include "levels/saved/SavedGamesText.h"

#include <charconv>

#include "framework/EnumNames.h"

namespace cw {

// Sizes count bytes, not characters. Id "a7" with JSON "{}" gives the line "<language name> 2 2",
// then "a7", then "{}". The language name must contain no space, since Read ends it at the first
// one.
void SavedGamesText::AppendRecord(std::string& out, SystemLanguage language, std::string_view id,
                                  std::string_view json) {
  out += EnumName(language);
  out += ' ';
  out += std::to_string(id.size());
  out += ' ';
  out += std::to_string(json.size());
  out += '\n';
  out += id;
  out += '\n';
  out += json;
  out += '\n';
}

namespace {

// Takes one number off the front of the line. The whole token must be digits and fit size_t, so
// "12x", "-1" and an empty token fail.
bool ReadSize(std::string_view& line, std::size_t& value) {
  std::size_t space = line.find(' ');
  std::string_view token = line.substr(0, space);
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || ec != std::errc() || end != token.data() + token.size()) return false;
  line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  return true;
}

}  // namespace

SavedGamesReading SavedGamesText::Read(std::string_view text) {
  SavedGamesReading reading;
  if (text.empty()) return reading;
  std::size_t pos = 0;
  if (text.substr(0, kHeader.size()) == kHeader) {
    pos = kHeader.size();
  } else {
    reading.unreadTail = std::string(text);
    return reading;
  }
  while (pos < text.size()) {
    // Remembered so that a break anywhere in the record returns it from its header line on.
    std::size_t start = pos;
    auto broken = [&] { reading.unreadTail = std::string(text.substr(start)); };
    std::size_t lineEnd = text.find('\n', pos);
    if (lineEnd == std::string_view::npos) return broken(), reading;
    std::string_view line = text.substr(pos, lineEnd - pos);
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return broken(), reading;
    std::string_view languageName = line.substr(0, space);
    line.remove_prefix(space + 1);
    std::size_t idSize = 0;
    std::size_t jsonSize = 0;
    if (!ReadSize(line, idSize) || !ReadSize(line, jsonSize) || !line.empty()) return broken(), reading;
    pos = lineEnd + 1;
    // id, '\n', json, '\n'
    if (text.size() - pos < idSize + jsonSize + 2 || text[pos + idSize] != '\n' ||
        text[pos + idSize + 1 + jsonSize] != '\n')
      return broken(), reading;
    SavedGameRecord record;
    // An unknown name leaves the language empty, yet the record is still split off and kept.
    record.language = EnumFromName<SystemLanguage>(languageName);
    record.id = std::string(text.substr(pos, idSize));
    record.json = std::string(text.substr(pos + idSize + 1, jsonSize));
    // The 2 covers the newlines after id and JSON: sizes 2 and 2 advance by 6 bytes.
    pos += idSize + jsonSize + 2;
    record.recordText = std::string(text.substr(start, pos - start));
    reading.records.push_back(std::move(record));
  }
  return reading;
}

}  // namespace cw
