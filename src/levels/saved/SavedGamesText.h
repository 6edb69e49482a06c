#pragma once
// The stored text of the saved-games variables: games in play as framed records, one per
// (language, crossword id), each carrying the game's JSON as GameLevelData::ToJsonText writes it.
//
//   crosswise-games 1\n
//   <language name> <id bytes> <json bytes>\n<id>\n<json>\n      (once per game)
//
// Lengths frame every record, so a game's text is kept byte for byte without escaping, and a
// game that does not read back spoils only itself. Reading never fails: a record whose language
// or JSON cannot be read is handed back as an unread record (kept and written back verbatim by its
// variable), and text whose framing breaks off is handed back whole from that point as the
// unread tail. Nothing stored is therefore lost by reading it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SystemLanguage.h"

namespace cw {

struct SavedGameRecord {
  std::optional<SystemLanguage> language;  // nothing: the language name is not one we know
  std::string id;
  std::string json;
  std::string recordText;                  // the record as stored, framing included
};

struct SavedGamesReading {
  std::vector<SavedGameRecord> records;
  std::string unreadTail;  // text from the first point where the framing broke, as stored
};

struct SavedGamesText {
  static constexpr std::string_view kHeader = "crosswise-games 1\n";

  static void AppendHeader(std::string& out) { out += kHeader; }
  static void AppendRecord(std::string& out, SystemLanguage language, std::string_view id, std::string_view json);
  // Splits a stored text into records; an empty text has none. Never throws.
  [[nodiscard]] static SavedGamesReading Read(std::string_view text);
};

}  // namespace cw
