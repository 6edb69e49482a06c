/*
 * Keeps the games in play, by language and id, as shared objects and stores them as one text of
 * per-game records. Loading turns the text into games and sets aside what does not read, so that
 * saving can write it back unchanged. Once the systems are initialized, a latest game and its
 * active entry are made to share one object. Saving reuses the cached JSON text of games other
 * than the latest ones, so code that changes such a game has to call MarkGameChanged before the
 * next save.
 */
#include "levels/saved/ActiveGamesDataVariable.h"

#include <algorithm>

#include "framework/AbstractLogger.h"
#include "framework/variables/CustomSerializer.h"
#include "levels/saved/SavedGameReading.h"

namespace cw {

std::string CustomSerializer_ActiveGames::Serialize(const ActiveGamesByLanguage& value) const {
  std::string text;
  SavedGamesText::AppendHeader(text);
  for (const auto& [language, games] : value)
    for (const auto& [id, game] : games)
      if (game) SavedGamesText::AppendRecord(text, language, id, game->ToJsonText());
  return text;
}

ActiveGamesByLanguage CustomSerializer_ActiveGames::Deserialize(std::string_view text) const {
  ActiveGamesByLanguage result;
  // A record that gives no game is dropped here, while DeserializeValue keeps it; of two records
  // with the same language and id the later one wins.
  for (const auto& record : SavedGamesText::Read(text).records)
    if (auto game = ReadSavedGame(record, "active games")) result[*record.language].insert_or_assign(record.id, std::move(game));
  return result;
}

ActiveGamesDataVariable::ActiveGamesDataVariable(FrameScheduler& scheduler, Config config,
                                                 LanguageVariable& languageVariable,
                                                 LatestGameDataVariable& latestGameDataVariable,
                                                 SimpleEvent& onSystemsInitialized)
    : _ReactiveVariable_CustomSerialized(scheduler, WithLangSpecific(std::move(config))),
      _languageVariable(languageVariable),
      _latestGameDataVariable(latestGameDataVariable),
      _onSystemsInitialized(onSystemsInitialized) {
  // Not only while loaded: a stale cached text would be written for a game that was played.
  _latestGameDataVariable.OnGameReplaced().Subscribe(this, &ActiveGamesDataVariable::OnLatestGameReplaced);
}

ActiveGamesDataVariable::~ActiveGamesDataVariable() {
  // Load made this subscription, but the variable may be destroyed without Unload, and the event
  // must not call a destroyed object.
  _onSystemsInitialized.Unsubscribe(this, &ActiveGamesDataVariable::OnSystemsInitialized);
  _latestGameDataVariable.OnGameReplaced().Unsubscribe(this, &ActiveGamesDataVariable::OnLatestGameReplaced);
}

ActiveGamesDataVariable::Config ActiveGamesDataVariable::WithLangSpecific(Config config) {
  config.langSpecific = true;
  return config;
}

// The index creates an empty map for a language used the first time, so even the lookups below
// need the mutable value.
ActiveGames& ActiveGamesDataVariable::LangValue() { return MutableValue()[_languageVariable.Value()]; }

bool ActiveGamesDataVariable::ContainsGame(const std::string& id) {
  return !id.empty() && LangValue().count(id) != 0;
}

std::shared_ptr<GameLevelData> ActiveGamesDataVariable::GetGame(const std::string& id) {
  auto& games = LangValue();
  auto it = games.find(id);
  return it == games.end() ? nullptr : it->second;
}

void ActiveGamesDataVariable::AddGameData(std::shared_ptr<GameLevelData> game) {
  if (!game) {
    FrameworkLogger::Log([] { return std::string("active games: a null game was not added"); }, LogSeverity::Error);
    return;
  }
  // An id already in play keeps its object, so pointers held elsewhere still lead to the game in
  // play; adding the same object again passes silently.
  auto [it, added] = LangValue().try_emplace(game->Id, game);
  if (!added && it->second != game)
    FrameworkLogger::Log([&] { return "active games: game " + QuoteForLog(game->Id) + " is already in play; kept it"; },
                         LogSeverity::Error);
}

void ActiveGamesDataVariable::SetLatestGameData(std::shared_ptr<GameLevelData> game) {
  // Compared by object, not by id, and before the assignment below, after which both would be the
  // same.
  const bool replaced = game != _latestGameDataVariable.LangValue();
  _latestGameDataVariable.SetLangValue(std::move(game));
  if (!replaced) {
    Save();
    return;
  }
  // Typing writes only the latest game, so the crossword just left has its letters there alone
  // until its active entry is written again. Both go in the next save together: were the new
  // latest game stored first, a game killed in between would lose the letters.
  ForceSerialize();
  _latestGameDataVariable.ForceSerialize();
}

void ActiveGamesDataVariable::RemoveGameDataById(const std::string& id) {
  SystemLanguage language = _languageVariable.Value();
  auto& games = LangValue();
  auto it = games.find(id);
  // Set-aside records of this game have to go as well, or SerializeValue would write them back to
  // storage. A record whose language is unknown does not match and stays.
  bool removedUnread = std::erase_if(_unread, [&](const SavedGameRecord& record) {
                         return record.language == language && record.id == id;
                       }) != 0;
  if (it == games.end() && !removedUnread) return;
  if (it != games.end()) {
    _cache.erase(it->second.get());
    games.erase(it);
  }
  Save();
}

std::vector<std::shared_ptr<GameLevelData>> ActiveGamesDataVariable::GetCompletedLevels() {
  std::vector<std::shared_ptr<GameLevelData>> completed;
  for (const auto& [id, game] : LangValue())
    if (game && game->IsCompleted()) completed.push_back(game);
  return completed;
}

std::vector<std::string> ActiveGamesDataVariable::GetUncompletedGameIds(CrosswordType crosswordType) {
  std::vector<std::string> ids;
  for (const auto& [id, game] : LangValue())
    if (game && game->GetCrosswordType() == crosswordType && !game->IsCompleted()) ids.push_back(id);
  return ids;
}

std::vector<std::string> ActiveGamesDataVariable::GetUncompletedGameIdsByLastPlayed() {
  std::vector<std::pair<std::int64_t, const std::string*>> entries;
  for (const auto& [id, game] : LangValue())
    if (game && !game->IsCompleted()) entries.emplace_back(game->LpT, &id);
  // Highest LpT first, ties in map order: a at 50, b at 90 and c at 50 give b, a, c.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> result;
  result.reserve(entries.size());
  for (const auto& entry : entries) result.push_back(*entry.second);
  return result;
}

void ActiveGamesDataVariable::Save() { ScheduleForceSerialize(kSaveDelaySeconds); }

// The cache cannot see a change inside a game: without this call, SerializeValue could write the
// old text for a game that is not a latest one. It looks only in the current language and does not
// schedule a save.
void ActiveGamesDataVariable::MarkGameChanged(const std::string& id) {
  if (auto game = GetGame(id)) _cache.erase(game.get());
}

void ActiveGamesDataVariable::Load() {
  // The base reads the stored games first; OnSystemsInitialized needs them in place to link them
  // with the latest ones.
  _ReactiveVariable_CustomSerialized::Load();
  _onSystemsInitialized.Subscribe(this, &ActiveGamesDataVariable::OnSystemsInitialized);
}

void ActiveGamesDataVariable::Unload() {
  _onSystemsInitialized.Unsubscribe(this, &ActiveGamesDataVariable::OnSystemsInitialized);
  _ReactiveVariable_CustomSerialized::Unload();
}

void ActiveGamesDataVariable::OnSystemsInitialized() {
  // Every language, not only the current one: after a language switch the other language's
  // latest game must be the same object as its active entry too.
  bool recovered = false;
  for (const auto& [language, latest] : _latestGameDataVariable.Value()) {
    if (!latest || latest->Id.empty()) continue;
    ActiveGames& games = MutableValue()[language];
    auto gameIt = games.find(latest->Id);
    if (gameIt == games.end()) {
      if (!LostInStoredText(language, *latest)) continue;
      games.emplace(latest->Id, latest);
      recovered = true;
      FrameworkLogger::Log(
          [&, &id = latest->Id] {
            return "variable \"" + Key() + "\": the game in play " + QuoteForLog(id) +
                   " did not read back; taken again from the latest game";
          },
          LogSeverity::Warning);
      continue;
    }
    if (gameIt->second == latest) continue;
    // The entry and the latest game are separate objects up to here. The latest game's object
    // takes the entry's place, so its letters win and later typing shows in both variables.
    _cache.erase(gameIt->second.get());
    gameIt->second = latest;
  }
  if (recovered) Save();
}

// The latest game normally is an active game, or a finished one shown again (then it is solved,
// or not built yet). An unfinished one missing from the active games was lost with stored text
// that did not read: its own record, or text whose framing broke.
bool ActiveGamesDataVariable::LostInStoredText(SystemLanguage language, const GameLevelData& latest) const {
  if (latest.Tiles.empty() || latest.IsCompleted()) return false;
  // A broken tail may have held any game, so it alone is enough to count this one as lost.
  if (!_unreadTail.empty()) return true;
  return std::any_of(_unread.begin(), _unread.end(), [&](const SavedGameRecord& record) {
    return record.id == latest.Id && (!record.language || record.language == language);
  });
}

// SerializeValue caches the latest game's text too, and typing afterwards does not refresh it.
// Once the game is no longer the latest, that text would be reused, so it is dropped.
void ActiveGamesDataVariable::OnLatestGameReplaced(const GameLevelData* game) { _cache.erase(game); }

bool ActiveGamesDataVariable::IsLatestGame(const GameLevelData* game) const {
  // Checks each language, since SerializeValue writes them all, not just the current one.
  for (const auto& [language, latest] : _latestGameDataVariable.Value())
    if (latest.get() == game) return true;
  return false;
}

bool ActiveGamesDataVariable::HasGame(const SavedGameRecord& record) const {
  if (!record.language) return false;
  auto it = Value().find(*record.language);
  return it != Value().end() && it->second.count(record.id) != 0;
}

std::string ActiveGamesDataVariable::SerializeValue() const {
  // The cache holds weak pointers, so it does not keep removed games alive. Entries of freed games
  // go first, as a new game may get the same address.
  std::erase_if(_cache, [](const auto& entry) { return entry.second.game.expired(); });
  std::string text;
  SavedGamesText::AppendHeader(text);
  for (const auto& [language, games] : Value()) {
    for (const auto& [id, game] : games) {
      if (!game) continue;
      auto it = _cache.find(game.get());
      // With three unchanged games, one the latest and the other two cached, only the latest is
      // turned into JSON again.
      if (it == _cache.end() || it->second.game.lock() != game || IsLatestGame(game.get())) {
        CachedText fresh{game, game->ToJsonText()};
        it = _cache.insert_or_assign(game.get(), std::move(fresh)).first;
      }
      SavedGamesText::AppendRecord(text, language, id, it->second.json);
    }
  }
  // A set-aside record is written as stored unless a game with its language and id exists by now,
  // which then replaces it.
  for (const auto& record : _unread)
    if (!HasGame(record)) text += record.recordText;
  text += _unreadTail;
  return text;
}

void ActiveGamesDataVariable::DeserializeValue(std::string_view text) {
  SavedGamesReading reading = SavedGamesText::Read(text);
  ActiveGamesByLanguage games;
  std::vector<SavedGameRecord> unread;
  for (auto& record : reading.records) {
    if (auto game = ReadSavedGame(record, Key()))
      games[*record.language].insert_or_assign(record.id, std::move(game));
    else
      unread.push_back(std::move(record));
  }
  if (!reading.unreadTail.empty())
    FrameworkLogger::Log([&] { return "variable \"" + Key() + "\": stored text breaks off; the rest is kept as stored"; },
                         LogSeverity::Error);
  // The members change only after the whole text is read. The cached texts belong to the replaced
  // games and go with them.
  MutableValue() = std::move(games);
  _cache.clear();
  _unread = std::move(unread);
  _unreadTail = std::move(reading.unreadTail);
}

}  // namespace cw
