/*
 * Turns a tile into one line of clue text and writes it to a Text. A tile selection, a change of
 * direction and a change of the debug switch all end in DisplayHint, which gets its string from
 * HintFor. No hint or tile is kept between calls, so each refresh reads the level in play again.
 * OnEnable and OnDisable must stay mirror images, as the subscriptions and the pending frame
 * callback point at this object.
 */
#include "tools/scene/RemoteLevels_UI_WordHintView.h"

#include "engine/ui/Text.h"
#include "model/Tile.h"

namespace cw {

RemoteLevels_UI_WordHintView::RemoteLevels_UI_WordHintView(Text& hintView, BoolVariable& debugModeEnabled,
                                                           ILevelInPlay& levelManager,
                                                           SimpleEvent& onWordDirectionChangedEvent,
                                                           FrameScheduler& scheduler)
    : _hintView(hintView),
      _debugModeEnabled(debugModeEnabled),
      _levelManager(levelManager),
      _onWordDirectionChangedEvent(onWordDirectionChangedEvent),
      _scheduler(scheduler) {}

void RemoteLevels_UI_WordHintView::OnEnable() {
  Tile::OnTileSelected.Subscribe(this, &RemoteLevels_UI_WordHintView::OnTileSelected);
  _onWordDirectionChangedEvent.Subscribe(this, &RemoteLevels_UI_WordHintView::DisplaySelectedTileHint);
  _debugModeEnabled.Subscribe(this, &RemoteLevels_UI_WordHintView::DisplaySelectedTileHint);
  // The refresh waits for the next frame, so it reads the level and selection as they stand once
  // the current call is over. A callback still pending is replaced, which leaves one at most.
  if (_pending) _scheduler.Kill(_pending);
  _pending = _scheduler.NextFrame([this] {
    _pending = 0;
    DisplaySelectedTileHint();
  });
}

void RemoteLevels_UI_WordHintView::OnDisable() {
  Tile::OnTileSelected.Unsubscribe(this, &RemoteLevels_UI_WordHintView::OnTileSelected);
  _onWordDirectionChangedEvent.Unsubscribe(this, &RemoteLevels_UI_WordHintView::DisplaySelectedTileHint);
  _debugModeEnabled.Unsubscribe(this, &RemoteLevels_UI_WordHintView::DisplaySelectedTileHint);
  // The callback captures this and must not fire on a disabled view; zero means nothing is
  // pending.
  if (_pending) _scheduler.Kill(_pending);
  _pending = 0;
}

// Needs a level in play, as its data is dereferenced.
void RemoteLevels_UI_WordHintView::DisplaySelectedTileHint() {
  DisplayHint(_levelManager.ActiveLevelData()->SelectedTile());
}

void RemoteLevels_UI_WordHintView::DisplayHint(const Tile* tile) { _hintView.SetText(HintFor(tile)); }

std::string RemoteLevels_UI_WordHintView::HintFor(const Tile* tile) const {
  const GameLevelData& level = *_levelManager.ActiveLevelData();
  if (!tile) return {};
  const int index = tile->GetWordIndex(level.D);
  // A negative index, one past the end and a null entry all give an empty line.
  if (index < 0 || static_cast<std::size_t>(index) >= level.Words.size() || !level.Words[static_cast<std::size_t>(index)])
    return {};
  const Word& word = *level.Words[static_cast<std::size_t>(index)];
  // Word number 3 going down, with the clue "Pet" and the answer CAT, gives "3d. Pet", or
  // "3d.(CAT) Pet" with the switch on.
  std::string line = std::to_string(word.number) + (level.D == WordDirection::Across ? "a." : "d.");
  if (_debugModeEnabled.Value()) line += "(" + word.word + ")";
  line += " ";
  line += word.clue.empty() ? word.word : word.clue;
  return line;
}

}  // namespace cw
