/*
 * Turns a request for a crossword into the game in play, then opens the screen for it. The loaders
 * find the level data, looking among the saved games before the level sources, and hand it to
 * SetActiveLevelData, which resumes, creates or re-opens the saved record and notes its id in
 * _activeGameId. LoadGameScreen must come after a load: it compares that id with the latest saved
 * game and stays closed if they differ. Completion travels the other way, from the board's event
 * through a next-frame call that moves the game from the active store to the completed one.
 * Unlocked past dailies are kept as names in a list per language, and starting one takes its name
 * off.
 */
#include "levels/LevelManager.h"

#include <algorithm>
#include <random>
#include <utility>

#include "framework/AbstractLogger.h"
#include "framework/EnumNames.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/LevelEntryPointHelper.h"
#include "levels/LocalLevelsSystem.h"
#include "levels/OverridenLevelsHandler.h"
#include "levels/RemoteLevelsSystem.h"
#include "model/DailyKeys.h"

namespace cw {

namespace {

// The lambda holds the message by reference, so it is valid only while this call runs.
void LogLevels(const std::string& message, LogSeverity severity) {
  LocalLevelsLogger::Log([&] { return "[LevelManager] " + message; }, severity);
}

// Refuses signs, blanks and wrong lengths, so std::stoi on an accepted piece neither throws nor
// stops halfway: "05" passes for two digits, "5" and "+5" do not.
bool AllDigits(std::string_view text, std::size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Counts the days from the first of the month to the first of the next, which takes care of leap
// years: 1 February to 1 March 2024 gives 29.
int DaysInMonth(const DateTime& date) {
  const DateTime first = DateTime::FromCivil(date.Year(), date.Month(), 1);
  return first.AddMonths(1).DaysSince(first);
}

}  // namespace

// Stores references and seeds the manager's own random source, nothing more. Completion events are
// not heard until OnEnable, and the services are the null objects until Attach.
LevelManager::LevelManager(Fields f)
    : _scheduler(f.scheduler),
      _cloudTimeSystem(f.cloudTimeSystem),
      _remoteLevelsSystem(f.remoteLevelsSystem),
      _localLevelsSystem(f.localLevelsSystem),
      _overridenLevelsHandler(f.overridenLevelsHandler),
      _activeGamesDataVariable(f.activeGamesDataVariable),
      _completedGamesDataVariable(f.completedGamesDataVariable),
      _languageVariable(f.languageVariable),
      _purchasedCrosswordsVariable(f.purchasedCrosswordsVariable),
      _purchasableCrosswordDataVariable(f.purchasableCrosswordDataVariable),
      _playedDays(f.playedDays),
      _playedCalendarLevelsVariable(f.playedCalendarLevelsVariable),
      _encryptionTool(f.encryptionTool),
      _latestLevelDataVariable(f.latestLevelDataVariable),
      _events(f.events),
      _singleGameCostConfig(f.singleGameCostConfig),
      _ownRandom(std::random_device{}()) {}

// Clears the shared flag, so that calls still waiting in the scheduler or in an advertisement see
// it and return before they touch the dead manager. The event must still exist here, since
// OnDisable unsubscribes from it.
LevelManager::~LevelManager() {
  *_alive = false;
  OnDisable();
}

// ---- Attached later ----------------------------------------------------------------------------

void LevelManager::Attach(const LevelServices& services) {
  _boardManager = services.board ? services.board : &_nullBoard;
  _coinsResource = services.coins ? services.coins : &_nullCoins;
  _rewardedAds = services.rewardedAds ? services.rewardedAds : &_nullRewardedAds;
  _packsDataHandler = services.packs ? services.packs : &_nullPacks;
  _navigator = services.navigator ? services.navigator : &_nullNavigator;
  _random = services.random ? services.random : &_ownRandom;
}

void LevelManager::SetFeaturedContent(std::string packCategory, std::vector<std::string> puzzleIds) {
  _featuredPackCategory = std::move(packCategory);
  _featuredPuzzleIds = std::move(puzzleIds);
}

void LevelManager::OnEnable() {
  // The flag keeps a second call from subscribing twice, which would run the completion handler
  // twice for one event. OnDisable mirrors it, so the destructor may call it whether or not the
  // manager was enabled.
  if (_enabled) return;
  _enabled = true;
  _events.onLevelCompleted.Subscribe(this, &LevelManager::OnLevelCompleted);
}

void LevelManager::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _events.onLevelCompleted.Unsubscribe(this, &LevelManager::OnLevelCompleted);
}

// ---- In play -----------------------------------------------------------------------------------

const std::shared_ptr<GameLevelData>& LevelManager::ActiveLevelData() { return _latestLevelDataVariable.LangValue(); }

std::optional<DailyChallengeType> LevelManager::ActiveDailyChallengeType() {
  const auto& game = ActiveLevelData();
  // An empty id means no level was opened yet, and P is set by SetActiveLevelData for games
  // started with a pack id. Both are ruled out before the id's ending is read as a type.
  if (game->Id.empty() || game->P) return std::nullopt;
  return GetDailyChallengeTypeFromLevel(*game);
}

void LevelManager::ForceSerialize() { _latestLevelDataVariable.ForceSerialize(); }

bool LevelManager::IsInOnboarding() const {
  // Onboarding lasts while the played days do not exceed the number of onboarding levels: with 3
  // levels, day 3 is still onboarding and day 4 is not.
  return _localLevelsSystem.IsOnboardingEnabled() && _localLevelsSystem.OnboardingLevelsCount() >= _playedDays.Value();
}

DateTime LevelManager::Today() { return GameTimeSystem::Today(); }

std::int64_t LevelManager::CloudTimestamp() const { return _cloudTimeSystem.UtcTimestamp(); }

// Follows one replacement step and returns the id unchanged when there is none. The saved-game
// lookups below go through it, so callers can pass the plain daily id.
std::string LevelManager::Resolve(const std::string& id) const {
  if (auto replacement = _overridenLevelsHandler.GetOverridenLevel(id)) return *replacement;
  return id;
}

// ---- Ids and dates -----------------------------------------------------------------------------

std::string LevelManager::GetLevelId(const DateTime& date, DailyChallengeType dailyChallengeType) {
  return DailyKeys::LevelId(date, dailyChallengeType);
}

std::optional<DateTime> LevelManager::GetDateFromLevelId(std::string_view levelId) {
  if (levelId.empty()) return std::nullopt;
  // The pieces are views into this local copy, so they must not outlive it. "2024-05-01_Classic"
  // becomes "2024_05_01_Classic" and splits into 2024, 05, 01 and Classic; pieces after the third
  // are ignored.
  std::string id(levelId);
  std::replace(id.begin(), id.end(), '-', '_');
  std::vector<std::string_view> pieces;
  std::string_view rest(id);
  for (std::size_t cut; (cut = rest.find('_')) != std::string_view::npos; rest.remove_prefix(cut + 1))
    pieces.push_back(rest.substr(0, cut));
  pieces.push_back(rest);
  // A pack id such as "wildlife_12" has two pieces and ends here, which is how callers tell that
  // it carries no date.
  if (pieces.size() < 3) return std::nullopt;
  if (!AllDigits(pieces[0], 4) || !AllDigits(pieces[1], 2) || !AllDigits(pieces[2], 2)) return std::nullopt;
  const int year = std::stoi(std::string(pieces[0]));
  const int month = std::stoi(std::string(pieces[1]));
  const int day = std::stoi(std::string(pieces[2]));
  if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
  DateTime date = DateTime::FromCivil(year, month, day);
  // FromCivil normalises 31 April into 1 May; an exact parse refuses it.
  if (date.Year() != year || date.Month() != month || date.Day() != day) return std::nullopt;
  return date;
}

std::optional<DailyChallengeType> LevelManager::GetDailyChallengeTypeFromId(std::string_view levelId) {
  if (levelId.empty()) return std::nullopt;
  const auto cut = levelId.rfind('_');
  // The type is the text after the last underscore, or the whole id when there is none. The match
  // is exact and case-sensitive, so "classic" is not taken for "Classic".
  const std::string_view last = cut == std::string_view::npos ? levelId : levelId.substr(cut + 1);
  for (const auto& entry : EnumNames<DailyChallengeType>::kValues)
    if (entry.name == last) return entry.value;
  return std::nullopt;
}

std::optional<DailyChallengeType> LevelManager::GetDailyChallengeTypeFromLevel(const LevelData& levelData) const {
  // An onboarding level's type is first asked of the local levels by its id. If they do not know
  // it, the id's ending decides, as for other levels.
  if (levelData.isTutorial)
    if (auto type = _localLevelsSystem.GetDailyChallengeTypeFromOnboardingLevelId(levelData.Id)) return type;
  return GetDailyChallengeTypeFromId(levelData.Id);
}

std::string LevelManager::GetFallbackLevelId(std::string_view levelId) {
  std::string id(levelId);
  // A hyphen anywhere selects the underscored form, and every hyphen is replaced.
  if (id.find('-') != std::string::npos) {
    std::replace(id.begin(), id.end(), '-', '_');
    return id;
  }
  // Without hyphens, each underscore but the last becomes one: in "2024_05_01_Classic" the last is
  // at index 10, so the result is "2024-05-01_Classic". "wildlife_12" has no earlier underscore
  // and comes back unchanged.
  const auto last = id.rfind('_');
  if (last == std::string::npos) return id;
  for (std::size_t i = 0; i < last; ++i)
    if (id[i] == '_') id[i] = '-';
  return id;
}

// ---- Saved games -------------------------------------------------------------------------------

bool LevelManager::HasActiveGameData(const std::string& id) const {
  // Older records may be stored under the hyphenated id, so both spellings of the resolved id are
  // tried. HasCompletedGameData does the same.
  const std::string resolved = Resolve(id);
  return _activeGamesDataVariable.ContainsGame(resolved) || _activeGamesDataVariable.ContainsGame(GetFallbackLevelId(resolved));
}

bool LevelManager::HasCompletedGameData(const std::string& id) const {
  const std::string resolved = Resolve(id);
  return _completedGamesDataVariable.ContainsGame(resolved) ||
         _completedGamesDataVariable.ContainsGame(GetFallbackLevelId(resolved));
}

bool LevelManager::DecryptInPlace(LevelData& data) const {
  // A game already deciphered keeps its words: the board may be pointing at them.
  if (!data.Words.empty()) return true;
  try {
    data.Decrypt(_encryptionTool);
    return true;
  } catch (const std::exception& e) {
    LocalLevelsLogger::Exception(e, LogSeverity::Error, "[LevelManager] the words of " + data.Id + " do not decipher");
    return false;
  }
}

std::shared_ptr<GameLevelData> LevelManager::GetActiveGameData(const std::string& id) const {
  auto game = _activeGamesDataVariable.GetGame(Resolve(id));
  if (!game || !DecryptInPlace(*game)) return nullptr;
  return game;
}

std::optional<CompletedGameData> LevelManager::GetCompletedGameData(const std::string& id) const {
  if (!HasCompletedGameData(id)) return std::nullopt;
  if (const CompletedGameData* record = _completedGamesDataVariable.GetGame(id)) return *record;
  return std::nullopt;
}

bool LevelManager::IsGameCompleted(const std::string& id) const {
  if (HasCompletedGameData(id)) return true;
  // A finished game can still sit among the active ones until the next-frame handler or
  // NormalizeActiveLevelsData moves it, so its own state is asked as well.
  auto game = _activeGamesDataVariable.GetGame(Resolve(id));
  return game && game->IsCompleted();
}

std::vector<std::string> LevelManager::GetUncompletedLevelIds(CrosswordType crosswordType) const {
  return _activeGamesDataVariable.GetUncompletedGameIds(crosswordType);
}

std::vector<std::string> LevelManager::GetUncompletedLevelIdsByLastPlayed() const {
  return _activeGamesDataVariable.GetUncompletedGameIdsByLastPlayed();
}

void LevelManager::MarkGameCompleted(const GameLevelData& game) {
  // The game that stands in before any level was opened has no id and must not become a completed
  // record.
  if (game.Id.empty()) return;
  const std::string id = game.Id;  // the game may go with its active entry
  // Adding comes before removing, so the game is never absent from both stores, and its data is
  // still there to be recorded.
  _completedGamesDataVariable.AddCompletedGame(game);
  _activeGamesDataVariable.RemoveGameDataById(id);
}

void LevelManager::NormalizeActiveLevelsData() {
  for (const auto& game : _activeGamesDataVariable.GetCompletedLevels()) MarkGameCompleted(*game);
}

void LevelManager::SetRating(LevelRating rating) {
  const auto& game = ActiveLevelData();
  // The rating goes to the game in play and to its completed record. SetActiveLevelData copies R
  // back from that record when the level is shown again, so the two must agree.
  game->R = rating;
  _completedGamesDataVariable.SetRating(game->Id, rating);
  _latestLevelDataVariable.ForceSerialize();
}

std::vector<Tile*> LevelManager::GetIncorrectTiles() {
  std::vector<Tile*> tiles;
  // The pointers are borrowed from the game in play. Use them before another game takes its place.
  for (const auto& tile : ActiveLevelData()->Tiles)
    if (tile->IsActivated() && (tile->IsEmpty() || !tile->IsCorrect())) tiles.push_back(tile.get());
  // Fisher-Yates over the attached source, so that a seeded source replays the order.
  for (std::size_t i = tiles.size(); i > 1; --i)
    std::swap(tiles[i - 1], tiles[static_cast<std::size_t>(_random->Range(0, static_cast<int>(i)))]);
  return tiles;
}

// ---- Level data lookup -------------------------------------------------------------------------

std::shared_ptr<LevelData> LevelManager::GetGameDataForDate(const DateTime& date, DailyChallengeType type) {
  // The saved game is tried first, so progress wins over a fresh copy. After it come the
  // onboarding levels and then the daily levels, whose category is worked out from the resolved
  // id.
  const std::string id = Resolve(GetLevelId(date, type));
  if (auto game = GetActiveGameData(id)) return game;
  if (_localLevelsSystem.IsOnboardingLevel(id))
    if (auto level = _localLevelsSystem.GetOnboardingLevelData(id)) return std::make_shared<LevelData>(std::move(*level));
  if (auto level = _remoteLevelsSystem.GetLevelData(RemoteLevelType::Daily, RemoteLevelsSystem::GetCategory(id), id))
    return std::make_shared<LevelData>(std::move(*level));
  return nullptr;
}

std::shared_ptr<LevelData> LevelManager::GetOnboardingGameDataForType(DailyChallengeType type) {
  // Onboarding levels are picked by the count of played days, not by the calendar, so a player who
  // skips a day does not skip a level.
  auto id = _localLevelsSystem.GetOnboardingLevelDataId(_playedDays.Value(), type);
  if (!id || id->empty()) return nullptr;
  if (auto game = GetActiveGameData(*id)) return game;
  if (auto level = _localLevelsSystem.GetOnboardingLevelData(*id)) return std::make_shared<LevelData>(std::move(*level));
  return nullptr;
}

bool LevelManager::TryGetGameDataForDate(const DateTime& date, DailyChallengeType type,
                                         std::shared_ptr<LevelData>& levelData) {
  // The out parameter is overwritten even on failure, when it becomes null.
  levelData = GetGameDataForDate(date, type);
  return levelData != nullptr;
}

bool LevelManager::TryGetOnboardingGameDataForType(DailyChallengeType type, std::shared_ptr<LevelData>& levelData) {
  levelData = GetOnboardingGameDataForType(type);
  return levelData != nullptr;
}

bool LevelManager::HasDailyGameDataAvailable(const DateTime& date, DailyChallengeType type) const {
  // Answers from the overrides and the cache check alone, without loading the level.
  if (_overridenLevelsHandler.GetOverridenLevel(GetLevelId(date, type))) return true;
  return _remoteLevelsSystem.HasCachedLevel(RemoteLevelType::Daily, date, type);
}

bool LevelManager::IsDailyChallengeGame(const LevelData& levelData) const {
  // A tutorial level counts on any date. While onboarding lasts, no other level does.
  if (levelData.isTutorial) return true;
  if (IsInOnboarding()) return false;
  auto type = GetDailyChallengeTypeFromLevel(levelData);
  if (!type) return false;
  // The authoring tools write hyphenated dates ("2026-12-24_Mini"), the game's keys underscored
  // ones; either form of today's id, or the crossword standing in for it, is today's.
  const std::string today = GetLevelId(Today(), *type);
  const std::string fallback = GetFallbackLevelId(levelData.Id);
  const std::string resolved = Resolve(today);
  return levelData.Id == today || fallback == today || levelData.Id == resolved || fallback == resolved;
}

bool LevelManager::IsFeaturedGame(const LevelData& levelData) const {
  // The check for an empty category matters: before SetFeaturedContent is called, a level with an
  // empty C would otherwise count as featured.
  if (!_featuredPackCategory.empty() && levelData.C == _featuredPackCategory) return true;
  return std::find(_featuredPuzzleIds.begin(), _featuredPuzzleIds.end(), levelData.Id) != _featuredPuzzleIds.end();
}

// ---- Starting and showing levels ---------------------------------------------------------------

bool LevelManager::SetActiveLevelData(LevelData& data, std::int64_t startTimestamp, std::int64_t calendarTimestamp,
                                      const std::string& packId) {
  // The last-played stamp uses the game clock, while the start time comes from the caller, which
  // passes the cloud clock.
  const std::int64_t now = GameTimeSystem::Timestamp(GameTimeSystem::Now());
  // Cleared before anything can fail, so that after a refused level LoadGameScreen finds no id and
  // does not open the previous game.
  _activeGameId.clear();
  if (data.Id.empty()) {
    LogLevels("a level without an id cannot be played", LogSeverity::Error);
    return false;
  }
  if (!DecryptInPlace(data)) return false;
  const std::string id = data.Id;
  _activeGameId = id;
  // An unlocked past crossword stays unlocked only until it is started; from then on it is active.
  RemoveGameFromPurchasedList(id);
  // Finished games must leave the active store before the lookup below. One left there would be
  // resumed as if in progress instead of being shown from its completed record.
  NormalizeActiveLevelsData();

  std::shared_ptr<GameLevelData> game = _activeGamesDataVariable.GetGame(id);
  if (game) {
    if (!DecryptInPlace(*game)) {
      _activeGameId.clear();
      return false;
    }
    // A resumed game keeps its own start and calendar times; the ones passed in are not used.
    game->LpT = now;
    // A game kept from before titles were saved takes the file's title again.
    if (game->Title.empty()) game->Title = data.Title;
  } else if (!_completedGamesDataVariable.ContainsGame(id)) {
    // First start: the record is built from the level data, added to the active games and made the
    // latest one. Passing a pack id is what marks it with P.
    game = std::make_shared<GameLevelData>(data);
    game->CalT = calendarTimestamp;
    game->StT = startTimestamp;
    game->LpT = now;
    game->P = !packId.empty();
    _activeGamesDataVariable.AddGameData(game);
    _activeGamesDataVariable.SetLatestGameData(game);
    // Pack levels pass 0 and so leave no calendar entry. For dailies the entry is filed under the
    // game's C and saved at once.
    if (calendarTimestamp != 0) {
      _playedCalendarLevelsVariable.LangValue()[game->C].Levels.push_back({id, calendarTimestamp});
      _playedCalendarLevelsVariable.ForceSerialize();
    }
    _latestLevelDataVariable.ForceSerialize();
    return true;
  } else {
    // Finished before: shown again, solved, from its record, but not played into the active games.
    const CompletedGameData& record = *_completedGamesDataVariable.GetGame(id);
    game = std::make_shared<GameLevelData>(data);
    game->LpT = now;
    game->CalT = record.cal;
    game->StT = record.st;
    game->P = record.p;
    game->C = record.c;
    game->S = record.s;
    game->R = record.R;
    game->T = record.t;
  }
  // Reached by resumed and re-opened games; a new game has already returned after its own forced
  // save.
  _activeGamesDataVariable.SetLatestGameData(game);
  _latestLevelDataVariable.Save();
  return true;
}

bool LevelManager::LoadLevelData(const std::string& pack, const std::string& id) {
  // Runs before the level is found, so the pack counts as last played even if the load then fails.
  _packsDataHandler->SetPackAsLastPlayed(pack);
  std::shared_ptr<LevelData> data = GetActiveGameData(id);
  if (!data)
    if (auto level = _remoteLevelsSystem.GetLevelData(RemoteLevelType::ThemedPack, pack, id))
      data = std::make_shared<LevelData>(std::move(*level));
  if (!data) {
    _activeGameId.clear();
    LogLevels("pack level " + pack + "/" + id + " is not on the device", LogSeverity::Error);
    return false;
  }
  return SetActiveLevelData(*data, CloudTimestamp(), 0, pack);
}

bool LevelManager::LoadLevelData(LevelData& data, DailyChallengeType dailyChallengeType, const DateTime& date,
                                 bool isOnboarding) {
  const std::int64_t calendarTimestamp = GameTimeSystem::Timestamp(date);
  // The local pointer keeps the game alive through the call, which may move it out of the active
  // store. On this path the level is not looked up by date and no onboarding override is added.
  if (auto game = _activeGamesDataVariable.GetGame(data.Id))
    return SetActiveLevelData(*game, CloudTimestamp(), calendarTimestamp, "");

  // The passed data has served for its id only; the level is now found again from the date and
  // type. The onboarding level is used for today alone, and other dates get their daily.
  std::shared_ptr<LevelData> found = isOnboarding && date.Date() == Today()
                                         ? GetOnboardingGameDataForType(dailyChallengeType)
                                         : GetGameDataForDate(date, dailyChallengeType);
  if (!found) {
    _activeGameId.clear();
    LogLevels("no crossword for " + GetLevelId(date, dailyChallengeType), LogSeverity::Error);
    return false;
  }
  LevelData level;
  try {
    // Builds a deciphered copy, so the level that was found is left as it was.
    level = LevelData(*found, _encryptionTool);
  } catch (const std::exception& e) {
    _activeGameId.clear();
    LocalLevelsLogger::Exception(e, LogSeverity::Error, "[LevelManager] the words of " + found->Id + " do not decipher");
    return false;
  }
  if (!SetActiveLevelData(level, CloudTimestamp(), calendarTimestamp, "")) return false;
  // Done last, so a load that failed does not leave today's id pointing at a crossword that never
  // started.
  if (isOnboarding) _overridenLevelsHandler.AddOnboardingOverridenLevel(level, dailyChallengeType, date);
  return true;
}

void LevelManager::LoadGameScreen() {
  const auto& latest = ActiveLevelData();
  if (_activeGameId.empty() || latest->Id != _activeGameId) {
    LogLevels("no level was made active; the game screen stays closed", LogSeverity::Warning);
    return;
  }
  // The order matters: the screen is shown and announced, then the board is built, and the start
  // and load events go out after that, so their listeners can count on a board for this level.
  _navigator->ShowGame();
  _events.onGameScreenShowed.Invoke();
  const bool isCompleted = _completedGamesDataVariable.ContainsGame(_activeGameId);
  _boardManager->GeneratePuzzle(isCompleted);
  // The board may have replaced nothing, but take the game again: events below read its state.
  const std::shared_ptr<GameLevelData> game = ActiveLevelData();
  if (!game->O && !isCompleted) {
    // The flag is set and saved before the event, so opening the same game again does not raise
    // onLevelStarted twice. A level with a completed record never raises it.
    game->O = true;
    _latestLevelDataVariable.ForceSerialize();
    _events.onLevelStarted.Invoke();
  }
  // Tested apart from O: a game left while T is still 0 raises onNewGameStarted again the next
  // time it opens.
  if (game->T == 0) _events.onNewGameStarted.Invoke();
  if (!game->IsCompleted()) _events.onGameLoaded.Invoke();
}

bool LevelManager::LoadLevelAndShowGame(GameLevelData& game) {
  bool loaded = false;
  if (game.P) {
    // The pack is the record's category that lists the crossword: a crossword's own category
    // may be written differently from its pack's id (category_wildlife in the pack wildlife).
    std::string category = game.C;
    for (const std::string& pack : _remoteLevelsSystem.GetCategoriesForLevelType(RemoteLevelType::ThemedPack)) {
      const auto ids = _remoteLevelsSystem.GetLevelIdsForCategory(RemoteLevelType::ThemedPack, pack);
      if (std::find(ids.begin(), ids.end(), game.Id) != ids.end()) {
        category = pack;
        break;
      }
    }
    // The pack is made active before the load, because ActivePack is read on the next line and
    // GetNextPackLevelId later relies on it.
    _packsDataHandler->SetActivePack(category);
    loaded = LoadLevelData(ActivePack().value_or(category), game.Id);
  } else {
    // An id whose ending names no type is loaded as Classic, under the date kept in the game.
    loaded = LoadLevelData(game, GetDailyChallengeTypeFromLevel(game).value_or(DailyChallengeType::Classic),
                           game.CalendarDate(), false);
  }
  if (loaded) LoadGameScreen();
  return loaded;
}

std::optional<std::string> LevelManager::ActivePack() const { return _packsDataHandler->ActivePackCategory(); }

std::optional<std::string> LevelManager::GetNextPackLevelId() const {
  auto pack = ActivePack();
  if (!pack) return std::nullopt;
  // Takes the first level in the pack's own order without a completed record, so one already in
  // progress is returned and resumed rather than skipped.
  for (const auto& id : _remoteLevelsSystem.GetLevelIdsForCategory(RemoteLevelType::ThemedPack, *pack))
    if (!HasCompletedGameData(id)) return id;
  return std::nullopt;
}

void LevelManager::StartNextPackLevel() {
  auto id = GetNextPackLevelId();
  if (!id) {
    // No active pack and a fully completed pack both end on the main screen.
    _navigator->ShowMain();
    return;
  }
  if (LoadLevelData(*ActivePack(), *id)) LoadGameScreen();
}

bool LevelManager::LoadActiveGameAndSelectWord(const std::string& levelId, const std::string& clue) {
  auto game = GetActiveGameData(levelId);
  if (!game || !CanPlayGame(levelId)) return false;
  if (!LoadLevelAndShowGame(*game)) return false;
  // The selection waits one frame after the board was asked for. The id and clue are copied, since
  // the caller's strings may be gone by then.
  _scheduler.NextFrame([this, alive = _alive, levelId, clue] {
    if (*alive) SelectWordByClue(levelId, clue);
  });
  return true;
}

void LevelManager::SelectWordByClue(const std::string& levelId, const std::string& clue) {
  const std::shared_ptr<GameLevelData> game = ActiveLevelData();
  // Another level may have been opened during that frame; selecting in it would be wrong. The game
  // may carry the plain id or its replacement, so both are accepted.
  if (game->Id != Resolve(levelId) && game->Id != levelId) return;
  // The clue must match exactly, and if two words share it the first one is taken.
  auto word = std::find_if(game->Words.begin(), game->Words.end(), [&](const auto& w) { return w && w->clue == clue; });
  if (word == game->Words.end()) {
    LogLevels("no word of " + game->Id + " has the clue \"" + clue + "\"", LogSeverity::Warning);
    return;
  }
  auto tiles = game->GetWordTiles(**word);
  if (tiles.empty()) return;
  // The old tile is cleared before the new one is set, so two tiles never show as selected.
  if (Tile* selected = game->SelectedTile()) selected->ForceSelectedState(false);
  game->SetDirection((*word)->direction);
  tiles.front()->ForceSelectedState(true);
  game->SetSelectedTile(*tiles.front());
}

std::shared_ptr<LevelData> LevelManager::GetTodayDailyLevel(DailyChallengeType type) {
  const DateTime today = Today();
  std::shared_ptr<LevelData> level;
  if (IsInOnboarding() && !_overridenLevelsHandler.GetOverridenLevel(GetLevelId(today, type)))
    level = GetOnboardingGameDataForType(type);
  // Also reached when onboarding has no crossword of this type, so the player still gets the
  // daily.
  if (!level) level = GetGameDataForDate(today, type);
  return level;
}

bool LevelManager::StartTodayDailyLevel(DailyChallengeType type) {
  // Set before loading, so it is in place when LoadGameScreen raises its events. It stays set if
  // no level is found.
  LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::HomeCWDOfDay);
  const DateTime today = Today();
  std::shared_ptr<LevelData> level = GetTodayDailyLevel(type);
  if (!level) return false;
  if (!LoadLevelData(*level, type, today, level->isTutorial)) return false;
  LoadGameScreen();
  return true;
}

// ---- Unlocking past daily crosswords -----------------------------------------------------------

std::optional<std::string> LevelManager::GetPurchaseName(std::string_view levelId) {
  // Both spellings of an id give the same name: "2024_05_01_Classic" and "2024-05-01_Classic"
  // become "05/01/2024 00:00:00 [Classic]". A pack id has no date and gives none.
  auto date = GetDateFromLevelId(levelId);
  auto type = GetDailyChallengeTypeFromId(levelId);
  if (!date || !type) return std::nullopt;
  // One fixed date form, whatever the device's language: a name must still match after the
  // player changes the phone's region.
  return date->Format("MM/dd/yyyy HH:mm:ss") + " [" + std::string(EnumName(*type)) + "]";
}

bool LevelManager::IsCrosswordPurchased(const std::optional<std::string>& purchaseName) const {
  if (!purchaseName) return false;
  // Unlocks belong to the current language; after a switch, another list is read.
  const auto list = _purchasedCrosswordsVariable.Item(_languageVariable.Value());
  return std::find(list.begin(), list.end(), *purchaseName) != list.end();
}

void LevelManager::MarkGamePurchased(const std::string& levelId) {
  auto name = GetPurchaseName(levelId);
  if (!name) {
    LogLevels(levelId + " is not a daily crossword; nothing to unlock", LogSeverity::Warning);
    return;
  }
  auto list = _purchasedCrosswordsVariable.Item(_languageVariable.Value());
  // The name is added once at most, so the single erase in RemoveGameFromPurchasedList is enough
  // to take it off.
  if (std::find(list.begin(), list.end(), *name) == list.end()) list.push_back(*name);
  _purchasedCrosswordsVariable.SetItem(_languageVariable.Value(), std::move(list));
}

void LevelManager::RemoveGameFromPurchasedList(const std::string& levelId) {
  auto name = GetPurchaseName(levelId);
  if (!name || !_purchasedCrosswordsVariable.HasItem(_languageVariable.Value())) return;
  auto list = _purchasedCrosswordsVariable.Item(_languageVariable.Value());
  auto it = std::find(list.begin(), list.end(), *name);
  if (it == list.end()) return;
  list.erase(it);
  _purchasedCrosswordsVariable.SetItem(_languageVariable.Value(), std::move(list));
}

bool LevelManager::CanPlayGame(const std::string& levelId) const {
  // A started or finished game stays playable after its name has left the purchased list. A pack
  // level that was never started has no purchase name, so the answer for it is false.
  return HasCompletedGameData(levelId) || HasActiveGameData(levelId) || IsCrosswordPurchased(GetPurchaseName(levelId));
}

std::vector<DateTime> LevelManager::GetLockedGamesForMonth(const DateTime& date, DailyChallengeType type) const {
  std::vector<DateTime> locked;
  const DateTime today = Today();
  const int days = DaysInMonth(date);
  // Counting begins at the given date, so pass the first of the month to cover exactly that month.
  // From 1 May with today on 10 May, it looks at 1 to 9 May; today is never listed.
  DateTime day = date.Date();
  // A day with no crossword on the device is not locked: unlocking it would charge for nothing.
  for (int i = 0; i < days && day < today; ++i, day = day.AddDays(1))
    if (HasDailyGameDataAvailable(day, type) && !CanPlayGame(GetLevelId(day, type))) locked.push_back(day);
  return locked;
}

void LevelManager::TryPurchaseGame(PurchasableCrosswordData data) {
  // Stored before the popup is shown, because the popup reads its offer from PurchasableCrossword.
  _purchasableCrosswordDataVariable.SetValue(std::move(data));
  _navigator->ShowUnlockCrossword();
}

void LevelManager::PurchaseGames(const std::vector<DateTime>& dates, DailyChallengeType type,
                                 std::function<void()> onComplete) {
  // The dates are paid for in one spend, so either the whole group is unlocked or none of it: 3
  // dates at a price of 50 ask for 150 coins. On a refusal onComplete is not called.
  const int cost = static_cast<int>(dates.size()) * _singleGameCostConfig.Value();
  switch (_coinsResource->TrySpend(cost, kPurchaseGamesReason)) {
    case SpendResult::Spent:
      break;
    case SpendResult::NotEnoughCoins:
      _navigator->ShowShop();
      return;
    case SpendResult::Unavailable:
      return;
  }
  for (const auto& date : dates) MarkGamePurchased(GetLevelId(date, type));
  if (onComplete)
    _scheduler.NextFrame([alive = _alive, onComplete = std::move(onComplete)] {
      if (*alive) onComplete();
    });
}

void LevelManager::PurchaseGameWithAd(const std::string& id, std::string_view placement,
                                      std::function<void()> onComplete) {
  _rewardedAds->ShowRewardedAd(placement, [this, alive = _alive, id, onComplete = std::move(onComplete)](bool rewarded) {
    // The answer may come long after the request, so the flag is tested before any member is used.
    // Closing the advertisement without a reward unlocks nothing and does not call onComplete.
    if (!*alive || !rewarded) return;
    MarkGamePurchased(id);
    if (onComplete) onComplete();
  });
}

void LevelManager::OnLevelCompleted() {
  // Moving the game waits a frame, so other listeners of the same event still find it among the
  // active games.
  _scheduler.NextFrame([this, alive = _alive] {
    if (!*alive) return;
    const std::shared_ptr<GameLevelData> game = ActiveLevelData();
    MarkGameCompleted(*game);
  });
}

}  // namespace cw
