/*
 * Runs the steps that follow a found word as a chain of callbacks. The burst size comes from the
 * player's choice, then the band table, then letter frenzy; a burst hands the rest of the chain to
 * the board, which continues it in AfterBurst, and a word without a burst goes straight to the
 * special-word check. That check ends by calling the completion callback. The counters HF and SF
 * live in the active level, which must exist when a word is processed.
 */
#include "board/hidden/HiddenWordsHandler.h"

#include "board/BoardManager.h"
#include "board/TileView.h"
#include "engine/scene/Node.h"
#include "framework/AbstractLogger.h"
#include "framework/ui/UIState.h"

namespace cw {

HiddenWordsHandler::HiddenWordsHandler(Fields fields)
    : _boardManager(fields.boardManager),
      _levelManager(fields.levelManager),
      _hiddenWordsFeatureExplored(fields.hiddenWordsFeatureExplored),
      _levelsCompleted(fields.levelsCompleted),
      _letterFrenzyHandler(fields.letterFrenzyHandler),
      _frenzySettings(fields.frenzySettings),
      _specialWordsConfig(fields.specialWordsConfig),
      _hiddenWordsConfig(fields.hiddenWordsConfig),
      _scheduler(fields.scheduler),
      _onShowFrenzyTutorial(fields.onShowFrenzyTutorial),
      _onShowHiddenWordsExplanation(fields.onShowHiddenWordsExplanation) {}

bool HiddenWordsHandler::PlayerSettingsSay(FrenzySettings settings) const {
  // A stored choice counts only while the configuration lets players choose; otherwise it is
  // ignored.
  return _letterFrenzyHandler.IsLetterFrenzySettingsEnabled() && _frenzySettings.Value() == settings;
}

int HiddenWordsHandler::ShouldShowSpecialWordsForType(const std::vector<HiddenWord>& hiddenWords) const {
  return HiddenWordLetters(hiddenWords, _levelsCompleted.Value(), Level().UFWC);
}

int HiddenWordsHandler::CheckHiddenWordFrenzy() const {
  // Answering -1 passes over the table, so GetFrenzyLetters falls back to letter frenzy.
  if (PlayerSettingsSay(FrenzySettings::Reduced)) return -1;
  const HiddenWordsConfig& table = _hiddenWordsConfig.Value();
  return ShouldShowSpecialWordsForType(Level().GetCrosswordType() == CrosswordType::Mini ? table.hiddenWordsMini
                                                                                         : table.hiddenWordsClassic);
}

int HiddenWordsHandler::GetFrenzyLetters() {
  if (PlayerSettingsSay(FrenzySettings::Disabled)) return 0;
  const int letters = CheckHiddenWordFrenzy();
  // Only -1 falls back. A 0 means a band covers the player but gives nothing for this word, and it
  // stays 0.
  return letters == -1 ? _letterFrenzyHandler.GetLetterFrenzy() : letters;
}

void HiddenWordsHandler::PlayBonusSound() const {
  if (_bonusWordAudioData) _bonusWordAudioData();
}

void HiddenWordsHandler::ProcessHiddenTilesForFoundWord(TileView* tileView, std::function<void()> onComplete) {
  const int letters = GetFrenzyLetters();
  if (letters <= 0) {
    CheckSpecialWord(onComplete);
    return;
  }
  PlayBonusSound();
  Level().HF += 1;
  const PointF start = tileView ? tileView->GetNode().WorldRect().Center() : PointF{};
  _boardManager.AddLetters(false, false, letters, start, _letterFrenzyHandler.CanFinishWord(),
                           [this, onComplete = std::move(onComplete)] { AfterBurst(onComplete); });
}

void HiddenWordsHandler::AfterBurst(std::function<void()> onComplete) {
  if (_hiddenWordsFeatureExplored.Value()) {
    CheckSpecialWord(onComplete);
    return;
  }
  // Set before the delay, so a second burst landing within that time goes straight to the
  // special-word check and does not start another explanation.
  _hiddenWordsFeatureExplored.SetValue(true);
  _scheduler.CallAfter(kExplanationDelay, [this, onComplete = std::move(onComplete)] {
    auto next = [this, onComplete] { CheckSpecialWord(onComplete); };
    ActionEvent& explain =
        _letterFrenzyHandler.IsLetterFrenzySettingsEnabled() ? _onShowFrenzyTutorial : _onShowHiddenWordsExplanation;
    if (explain.Empty())
      next();
    else
      explain.Invoke(next);
  });
}

bool HiddenWordsHandler::Debug_ShowSpecialWord() {
  if (_specialWordShowing) return false;
  PlayBonusSound();
  _specialWordShowing = true;
  _boardManager.ShowSpecialWord([this] {
    // SF is left alone here, so the next real threshold is still to come.
    _specialWordShowing = false;
    if (_specialWordRewardsState) _specialWordRewardsState->Activate();
  });
  return true;
}

void HiddenWordsHandler::CheckSpecialWord(const std::function<void()>& onComplete) {
  const SpecialWordsData& special = _specialWordsConfig.Value();
  if (special.active && !_specialWordShowing) {
    const std::shared_ptr<GameLevelData> level = _levelManager.ActiveLevelData();
    const std::vector<int> thresholds =
        special.GetWordIndexesForCrossword(static_cast<int>(level->Words.size()));
    // SF indexes the next threshold: with thresholds 5, 10 and 15 and SF at 1, the tenth correct
    // word celebrates. Comparing with >= catches up at a later word when the count passed the
    // threshold during a celebration.
    if (level->SF >= 0 && static_cast<std::size_t>(level->SF) < thresholds.size() &&
        level->CountOfCorrectWords() >= thresholds[static_cast<std::size_t>(level->SF)]) {
      PlayBonusSound();
      // Raised before the call, so that a callback run inside it still leaves the flag lowered.
      _specialWordShowing = true;
      // Holding the level keeps it alive and counts the celebration on the crossword it began in,
      // even if another one is active by then.
      _boardManager.ShowSpecialWord([this, level] {
        _specialWordShowing = false;
        if (_specialWordRewardsState)
          _specialWordRewardsState->Activate();
        else
          FrameworkLogger::Log([] { return "a special word was found; no reward popup is wired"; },
                               LogSeverity::Warning);
        level->SF += 1;
      });
    }
  }
  if (onComplete) onComplete();
}

}  // namespace cw
