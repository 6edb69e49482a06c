/*
 * Moves a crossword between its stored forms and the word list the game plays from. A level
 * arrives as a dictionary or a serialized record, whose Base64 text becomes the bytes in G.
 * Decrypt deciphers G, cuts the plain text at the separator and has ParseWords fill Words,
 * including the cells each answer covers. Encrypt goes back through WordsPlaintext and replaces G,
 * so a change to Words is not stored until it runs. The remaining methods classify the level by
 * size and build its localized titles.
 */
#include "model/LevelData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/Facade.h"
#include "framework/text/Utf8.h"
#include "model/Pack.h"
#include "framework/time/GameTimeSystem.h"
#include "model/JsonScanner.h"
#include "model/DailyKeys.h"

namespace cw {

namespace {

// Written between two words by WordsPlaintext and cut at by SplitOnSeparator; changing it would
// make existing blobs of several words unreadable.
constexpr std::string_view kSeparator = "]]";

std::string Localize(const std::string& key) {
  return Facade::Instance().Execute<std::string>(LocalizationCommands::Localize, {std::any(key)});
}

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is, but unlike
// json_scan::AppendString nothing here checks that it is valid.
void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char ch : text) {
    // Where char is signed, a UTF-8 byte would otherwise be negative, pass the test for control
    // characters and index kHex out of bounds.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
}

// A number is accepted where text is expected: an Id stored as 17 reads as "17".
std::string ValueText(const LevelDictionaryValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::to_string(std::get<long long>(value));
}

// Accepts the number 15 as well as the text "15", with whitespace around it allowed. In "15x"
// stoll stops after two characters, so the leftover "x" makes it throw; text without a leading
// number throws in stoll itself.
int ValueInt(const LevelDictionaryValue& value, const char* key) {
  long long v = 0;
  if (const auto* number = std::get_if<long long>(&value)) {
    v = *number;
  } else {
    const std::string& text = std::get<std::string>(value);
    std::size_t used = 0;
    v = std::stoll(text, &used);
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    if (used != text.size()) throw std::invalid_argument(std::string("\"") + key + "\" is not an integer: " + text);
  }
  // The value is held as long long up to here so that 2147483648 is refused rather than narrowed
  // to another number.
  if (v < INT32_MIN || v > INT32_MAX) throw std::out_of_range(std::string("\"") + key + "\" is out of range");
  return static_cast<int>(v);
}

const LevelDictionaryValue& At(const LevelDictionary& dict, const char* key) {
  auto it = dict.find(key);
  if (it == dict.end()) throw std::out_of_range(std::string("the key \"") + key + "\" is missing");
  return it->second;
}

void LogParseFailure(const std::exception& e) {
  RemoteLevelsLogger::Log([&] { return "Failed to parse level data with " + std::string(e.what()); },
                          LogSeverity::Error);
}

}  // namespace

nlohmann::json LevelDictionaryToJson(const LevelDictionary& dict) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : dict) {
    if (const auto* text = std::get_if<std::string>(&value))
      json[key] = *text;
    else
      json[key] = std::get<long long>(value);
  }
  return json;
}

// A value that is not an object gives an empty dictionary, which FromDictionary then logs as
// missing "G".
LevelDictionary LevelDictionaryFromJson(const nlohmann::json& json) {
  LevelDictionary dict;
  if (!json.is_object()) return dict;
  for (const auto& [key, value] : json.items()) {
    // A number only becomes an integer when it fits one: 1e25 or 2^64 stays its JSON text (and
    // then reads as no integer), rather than a conversion out of range.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The order of the tests matters: is_number_integer is also true for unsigned values, so those
    // above LLONG_MAX must be caught first. 15.0 becomes 15, while 15.5 stays the text "15.5". The
    // upper float limit is exclusive because 2^63 itself does not fit, whereas -2^63 does.
    if (value.is_string())
      dict[key] = value.get<std::string>();
    else if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
      dict[key] = value.dump();
    else if (value.is_number_integer())
      dict[key] = value.get<long long>();
    else if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>() &&
             value.get<double>() >= -kLimit && value.get<double>() < kLimit)
      dict[key] = static_cast<long long>(value.get<double>());
    else
      dict[key] = value.dump();
  }
  return dict;
}

// Words starts empty in the copy, so it needs its own Decrypt. Copy assignment is defaulted and
// behaves differently: it shares the Word objects.
LevelData::LevelData(const LevelData& data)
    : Id(data.Id), C(data.C), W(data.W), H(data.H), isTutorial(data.isTutorial), Title(data.Title), G(data.G) {}

// Only the pointers are copied, so a change to a Word through one level shows in the other.
LevelData::LevelData(LevelData& data, OrbynUtility_Encryption& encryptionTool) : LevelData(static_cast<const LevelData&>(data)) {
  data.Decrypt(encryptionTool);
  Words = data.Words;
}

// The limit is on the area, not on each side: 4 x 9 gives a root of 6 and is Mini, 6 x 7 gives
// about 6.48 and is Classic.
CrosswordType LevelData::GetCrosswordType() const {
  float area = static_cast<float>(W) * static_cast<float>(H);
  return std::sqrt(area) <= 6.0f ? CrosswordType::Mini : CrosswordType::Classic;
}

std::string LevelData::LocalizationKey() const {
  return C + "_" + (GetCrosswordType() == CrosswordType::Mini ? "mini" : "classic");
}

std::string LevelData::ToString() const {
  return "Id: " + Id + ", Category: " + C + ", Width: " + std::to_string(W) + ", Height: " + std::to_string(H) +
         ", IsTutorial: " + (isTutorial ? "True" : "False");
}

std::string LevelData::GetLocalizedCategory(bool isPack) const {
  // A pack is looked up by its bare category, without the size suffix. An answer equal to the key
  // counts as untranslated, and the pack's given name is used instead.
  const std::string key = isPack ? C : LocalizationKey();
  std::string text = Localize(key);
  if (isPack && text == key) text = Pack::NameAsGiven(C);
  // The weekday is today's, not one stored with the level, so the same level's title changes from
  // day to day.
  if (isTutorial && GetCrosswordType() == CrosswordType::Classic) {
    // "Pop Culture Thursday", "Popkultur am Donnerstag": the language's own format.
    const std::string day = Localize("full_" + std::string(DailyKeys::DayKey(GameTimeSystem::Today().GetDayOfWeek())));
    std::string format = Localize("category_on_weekday");
    // A format lacking either placeholder would drop the category or the day, so a plain "{0} {1}"
    // replaces it.
    if (format.find("{0}") == std::string::npos || format.find("{1}") == std::string::npos) format = "{0} {1}";
    std::string out;
    // One pass over the format, so inserted text is not scanned again: a category that itself
    // contains "{1}" is kept literally.
    for (std::size_t i = 0; i < format.size();) {
      if (format.compare(i, 3, "{0}") == 0) {
        out += text;
        i += 3;
      } else if (format.compare(i, 3, "{1}") == 0) {
        out += day;
        i += 3;
      } else {
        out += format[i++];
      }
    }
    text = std::move(out);
  }
  return text;
}

std::string LevelData::GetLocalizedCrosswordType() const {
  // One key per kind: the words' order and agreement differ from language to language
  // ("Klassisches Kreuzworträtsel", "Mots croisés classiques").
  return Localize(GetCrosswordType() == CrosswordType::Mini ? "mini_crossword" : "classic_crossword");
}

std::string LevelData::GetLocalizedPackType(int index, int count) {
  std::string format = Localize("crossword_pack");
  auto replaceAll = [&](const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text. With index 2 and count 5, "{0}/{1}" becomes
    // "2/5".
    for (std::size_t pos = format.find(from); pos != std::string::npos; pos = format.find(from, pos + to.size()))
      format.replace(pos, from.size(), to);
  };
  replaceAll("{0}", std::to_string(index));
  replaceAll("{1}", std::to_string(count));
  return format;
}

// The key order d, w, c, n, x, y, s is the one ReadPlainWord expects. Another order would still
// load, but each word would take the slower way through nlohmann-json.
std::string LevelData::WordsPlaintext(const std::vector<std::shared_ptr<Word>>& words) {
  std::string text;
  text.reserve(words.size() * 96);
  bool first = true;
  for (const auto& w : words) {
    if (!first) text += kSeparator;
    first = false;
    text += "{\"d\":";
    text += std::to_string(static_cast<int>(w->direction));
    text += ",\"w\":";
    AppendJsonString(text, w->word);
    text += ",\"c\":";
    AppendJsonString(text, w->clue);
    text += ",\"n\":";
    text += std::to_string(w->number);
    text += ",\"x\":";
    text += std::to_string(w->startX);
    text += ",\"y\":";
    text += std::to_string(w->startY);
    text += ",\"s\":";
    text += w->isSpecial ? "true" : "false";
    text += "}";
  }
  return text;
}

// Words must be filled first: on a fresh copy, whose Words is empty, this would replace the
// answers in G with a blob of no words.
void LevelData::Encrypt(OrbynUtility_Encryption& encryptionTool) { G = encryptionTool.Encrypt(WordsPlaintext(Words)); }

namespace {

// Text without a separator comes back as one part. Empty text gives one empty part, which
// ParseWords rejects because it is not JSON.
std::vector<std::string> SplitOnSeparator(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t pos = text.find(kSeparator); pos != std::string::npos; pos = text.find(kSeparator, start)) {
    parts.emplace_back(text, start, pos - start);
    start = pos + kSeparator.size();
  }
  parts.emplace_back(text, start);
  return parts;
}

}  // namespace

void LevelData::Decrypt(OrbynUtility_Encryption& encryptionTool) {
  Words.clear();
  auto attempt = [&](bool fallback) {
    // The first attempt may have added words before it met a bad part; without this they would
    // stay in front of the fallback's words.
    Words.clear();
    std::string text = encryptionTool.DecryptFromBytes(G, false, fallback);
    std::vector<std::string> parts = SplitOnSeparator(text);
    if (!parts.empty()) ParseWords(parts);
  };
  // Parsing belongs to the attempt, so text that deciphers but does not read as words also leads
  // to the fallback key. ParseWords has then already logged its failure, even if the second
  // attempt succeeds.
  try {
    attempt(false);
  } catch (const std::exception&) {
    attempt(true);  // a failure here reaches the caller
  }
}

namespace {

// The word object exactly as our writer puts it in the blob: the seven keys in their order, plain
// values. Anything else (other order, missing keys, \u escapes, floats ...) returns false and is read
// by nlohmann-json, so results and errors stay those of the full reader.
bool ReadPlainWord(std::string_view part, Word& word) {
  json_scan::Scanner s(part);
  std::string_view key;
  auto keyIs = [&](std::string_view expected, bool first = false) {
    return (first || s.Consume(',')) && s.ReadKey(key) && key == expected;
  };
  // Read as a plain int and cast to the enum only once the whole object has matched.
  int direction = 0;
  if (!s.Consume('{') || !keyIs("d", true) || !s.ReadInteger(direction)) return false;
  if (!keyIs("w") || !s.ReadString(word.word)) return false;
  if (!keyIs("c") || !s.ReadString(word.clue)) return false;
  if (!keyIs("n") || !s.ReadInteger(word.number)) return false;
  if (!keyIs("x") || !s.ReadInteger(word.startX)) return false;
  if (!keyIs("y") || !s.ReadInteger(word.startY)) return false;
  if (!keyIs("s") || !s.ReadBool(word.isSpecial)) return false;
  if (!s.Consume('}') || !s.AtEnd()) return false;
  word.direction = static_cast<WordDirection>(direction);
  return true;
}

// An integer member of a word object as nlohmann reads one (a float is cut to an integer), except
// that a number outside the int range throws instead of being converted out of range.
int WordInteger(const nlohmann::json& json, const char* key, int fallback) {
  // Only a missing key gives the fallback; text or null under the key makes json.value throw.
  auto it = json.find(key);
  if (it != json.end() && it->is_number()) {
    // The float bounds are open because the fraction is cut off: 2147483647.9 still becomes
    // 2147483647, while 2147483648.0 is refused.
    const bool fits = it->is_number_float()
                          ? it->get<double>() > INT32_MIN - 1.0 && it->get<double>() < INT32_MAX + 1.0
                          : it->is_number_unsigned() ? it->get<std::uint64_t>() <= INT32_MAX
                                                     : it->get<std::int64_t>() >= INT32_MIN &&
                                                           it->get<std::int64_t>() <= INT32_MAX;
    if (!fits) throw std::out_of_range(std::string("the word's \"") + key + "\" is out of range");
  }
  return json.value(key, fallback);
}

// One cell per character of the answer, from the start along the word's direction. A start near
// the end of the int range is damaged data: the cells stop where a coordinate would leave it
// instead of wrapping round to the other end (no such cell lies on any board).
void AppendCells(Word& word) {
  std::size_t length = utf8::Length(word.word);
  // Any direction value other than Down, including the -1 set for a missing "d", lays the cells
  // along x.
  const bool down = word.direction == WordDirection::Down;
  const std::int64_t start = down ? word.startY : word.startX;
  // Computed in 64 bits: a start of 2147483646 leaves room for 2 cells. For a negative start the
  // room can exceed the int range, hence the cap below that keeps each offset an int.
  const std::int64_t room = std::int64_t{INT32_MAX} - start + 1;
  if (room <= 0) return;
  length = std::min<std::size_t>(length, static_cast<std::size_t>(std::min<std::int64_t>(room, INT32_MAX)));
  word.tiles.reserve(length);
  for (std::size_t j = 0; j < length; ++j) {
    const auto offset = static_cast<int>(j);
    // A three-character answer going down from (3, 2) covers (3, 2), (3, 3) and (3, 4).
    if (!down)
      word.tiles.push_back({word.startX + offset, word.startY});
    else
      word.tiles.push_back({word.startX, word.startY + offset});
  }
}

}  // namespace

// Appends to Words without clearing it, and words read before a bad part stay there, so the caller
// clears first, as Decrypt does.
void LevelData::ParseWords(const std::vector<std::string>& wordsData) {
  for (const std::string& part : wordsData) {
    auto word = std::make_shared<Word>();
    // A quick read that fails midway leaves some fields filled, so the word is reset before the
    // full reader applies its defaults.
    if (!ReadPlainWord(part, *word)) {
      *word = Word();
      try {
        nlohmann::json json = nlohmann::json::parse(part);
        if (!json.is_object()) throw std::invalid_argument("a word is not a JSON object: " + part.substr(0, 80));
        word->direction = static_cast<WordDirection>(WordInteger(json, "d", -1));
        word->word = json.value("w", std::string());
        word->clue = json.value("c", std::string());
        word->number = WordInteger(json, "n", 0);
        word->startX = WordInteger(json, "x", 0);
        word->startY = WordInteger(json, "y", 0);
        word->isSpecial = json.value("s", false);
      } catch (const std::exception& e) {
        CrashReportLog::Log("Exception in ParseWords for level " + ToString() + ".\n" + e.what() + "\n");
        // Rethrown so that Decrypt can go on to the fallback key or pass the failure to its
        // caller.
        throw;
      }
    }
    AppendCells(*word);
    Words.push_back(std::move(word));
  }
}

// isTutorial and Title are left out, and G is written as it stands, without changes made to Words
// since the last Encrypt.
LevelDictionary LevelData::ToDictionary() const {
  return LevelDictionary{{"Id", Id}, {"C", C}, {"W", static_cast<long long>(W)}, {"H", static_cast<long long>(H)},
                         {"G", Base64EncodeLines(G)}};
}

void LevelData::FromDictionary(const LevelDictionary& dict) {
  try {
    // Decoded into a local first, so a bad blob leaves the level untouched. Width and height are
    // likewise both read before either is stored; if one is bad, Id and C are already new while W,
    // H and G stay old.
    Bytes blob = Base64Decode(ValueText(At(dict, "G")));
    Id = ValueText(At(dict, "Id"));
    C = ValueText(At(dict, "C"));
    int width = ValueInt(At(dict, "W"), "W");
    int height = ValueInt(At(dict, "H"), "H");
    W = width;
    H = height;
    G = std::move(blob);
  } catch (const std::exception& e) {
    LogParseFailure(e);
  }
}

void LevelData::FromLevelDataSerialized(const LevelDataSerialized& serialized) {
  Id = serialized.Id;
  C = serialized.C;
  W = serialized.W;
  H = serialized.H;
  // If decoding throws, the other fields are already replaced and G keeps its previous bytes.
  try {
    G = Base64Decode(serialized.G);
  } catch (const std::exception& e) {
    LogParseFailure(e);
  }
}

}  // namespace cw
