/*
 * Keeps one shared game per language and writes them as framed text, together with stored records
 * it could not read. Load reads that text and then listens for tile changes, each of which asks
 * for a delayed save. Replacing a game, by SetLangValue or by reading stored text, raises
 * _onGameReplaced with the old one. DeserializeValue sets unread text aside and SerializeValue
 * appends it again, so the two must change together.
 */
#include "levels/saved/LatestGameDataVariable.h"

#include "framework/AbstractLogger.h"
#include "levels/saved/SavedGameReading.h"
#include "model/Tile.h"

namespace cw {

std::string CustomSerializer_LatestGames::Serialize(const LatestGamesByLanguage& value) const {
  std::string text;
  SavedGamesText::AppendHeader(text);
  for (const auto& [language, game] : value)
    if (game) SavedGamesText::AppendRecord(text, language, game->Id, game->ToJsonText());
  return text;
}

LatestGamesByLanguage CustomSerializer_LatestGames::Deserialize(std::string_view text) const {
  LatestGamesByLanguage result;
  for (const auto& record : SavedGamesText::Read(text).records)
    if (auto game = ReadSavedGame(record, "latest games")) result.insert_or_assign(*record.language, std::move(game));
  return result;
}

LatestGameDataVariable::LatestGameDataVariable(FrameScheduler& scheduler, Config config,
                                               LanguageVariable& languageVariable)
    : _ReactiveVariable_CustomSerialized(scheduler, WithLangSpecific(std::move(config))),
      _languageVariable(languageVariable) {}

// Tile::OnTileDataChanged is static and outlives this object, so the subscription must go even
// when Unload was not called.
LatestGameDataVariable::~LatestGameDataVariable() { Tile::OnTileDataChanged.Unsubscribe(this, &LatestGameDataVariable::Save); }

LatestGameDataVariable::Config LatestGameDataVariable::WithLangSpecific(Config config) {
  config.langSpecific = true;
  return config;
}

// Returns a reference to the map's own entry, so a later SetLangValue changes what it shows; copy
// the shared_ptr to hold on to a game.
const std::shared_ptr<GameLevelData>& LatestGameDataVariable::LangValue() {
  auto& game = MutableValue()[_languageVariable.Value()];
  if (!game) game = std::make_shared<GameLevelData>();
  return game;
}

void LatestGameDataVariable::SetLangValue(std::shared_ptr<GameLevelData> game) {
  if (!game) {
    FrameworkLogger::Log([] { return std::string("latest game: a null game was not stored"); }, LogSeverity::Error);
    return;
  }
  auto& entry = MutableValue()[_languageVariable.Value()];
  // The new game is in place before handlers run, and `previous` keeps the old one alive until
  // they return. Setting the same game again raises nothing.
  std::shared_ptr<GameLevelData> previous = std::exchange(entry, std::move(game));
  if (previous && previous != entry) _onGameReplaced.Invoke(previous.get());
}

void LatestGameDataVariable::Save() { ForceSerializeWithin(kSaveDelaySeconds); }

void LatestGameDataVariable::Load() {
  _ReactiveVariable_CustomSerialized::Load();
  Tile::OnTileDataChanged.Subscribe(this, &LatestGameDataVariable::Save);
}

void LatestGameDataVariable::Unload() {
  Tile::OnTileDataChanged.Unsubscribe(this, &LatestGameDataVariable::Save);
  _ReactiveVariable_CustomSerialized::Unload();
}

std::string LatestGameDataVariable::SerializeValue() const {
  std::string text = _Serializer().Serialize(Value());
  for (const auto& record : _unread) {
    // A real game of the record's language has replaced it; an empty placeholder has not.
    if (record.language) {
      auto it = Value().find(*record.language);
      if (it != Value().end() && it->second && !it->second->Id.empty()) continue;
    }
    // A record with an unknown language gets here unconditionally, as no game could replace it.
    text += record.recordText;
  }
  // The tail goes last: its framing is broken, so records after it would be read as part of it.
  text += _unreadTail;
  return text;
}

void LatestGameDataVariable::DeserializeValue(std::string_view text) {
  SavedGamesReading reading = SavedGamesText::Read(text);
  LatestGamesByLanguage games;
  std::vector<SavedGameRecord> unread;
  for (auto& record : reading.records) {
    if (auto game = ReadSavedGame(record, Key()))
      games.insert_or_assign(*record.language, std::move(game));
    else
      unread.push_back(std::move(record));
  }
  if (!reading.unreadTail.empty())
    FrameworkLogger::Log([&] { return "variable \"" + Key() + "\": stored text breaks off; the rest is kept as stored"; },
                         LogSeverity::Error);
  // Raised before the assignment below, which may destroy the old games and leave handlers with
  // dangling pointers.
  for (auto& [language, previous] : Value())
    if (previous) _onGameReplaced.Invoke(previous.get());
  MutableValue() = std::move(games);
  _unread = std::move(unread);
  _unreadTail = std::move(reading.unreadTail);
}

}  // namespace cw
