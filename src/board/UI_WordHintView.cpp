/*
 * Listens to tile selection, direction changes and the debug switch while active, and brings them
 * all to DisplayHint, which looks up the tile's word and writes its clue. The selection handler
 * passes on the tile it is given; the other two ask the level for its selected tile. Activation
 * also queues one refresh for the next frame, kept in `_pendingDisplay` so that it can be
 * cancelled.
 */
#include "board/UI_WordHintView.h"

#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "model/Tile.h"

namespace cw {

UI_WordHintView::UI_WordHintView(ILevelInPlay& levelManager, SimpleEvent& onWordDirectionChangedEvent,
                                 BoolVariable& debugModeEnabled, FrameScheduler& scheduler, Text* hintView)
    : _hintView(hintView),
      _debugModeEnabled(debugModeEnabled),
      _levelManager(levelManager),
      _onWordDirectionChangedEvent(onWordDirectionChangedEvent),
      _scheduler(scheduler) {}

void UI_WordHintView::OnCreate() {
  if (!_hintView) _hintView = GetNode().GetComponent<Text>();
  // Without a text the view keeps running, and DisplayHint returns at once.
  if (!_hintView)
    FrameworkLogger::Log([&] { return "UI_WordHintView on " + GetNode().Name() + " has no text"; },
                         LogSeverity::Warning);
}

void UI_WordHintView::Activated() {
  UIBehaviour_Component::Activated();
  Tile::OnTileSelected.Subscribe(this, &UI_WordHintView::OnTileSelected);
  _onWordDirectionChangedEvent.Subscribe(this, &UI_WordHintView::DisplaySelectedTileHint);
  _debugModeEnabled.Subscribe(this, &UI_WordHintView::DisplaySelectedTileHint);
  // At most one refresh waits: one still queued is dropped before the next is queued.
  if (_pendingDisplay) _scheduler.Kill(_pendingDisplay);
  _pendingDisplay = _scheduler.NextFrame([this] {
    // Cleared first, so that no later Kill is given the handle of a refresh that has already run.
    _pendingDisplay = 0;
    DisplaySelectedTileHint();
  });
}

void UI_WordHintView::Deactivated() {
  UIBehaviour_Component::Deactivated();
  Tile::OnTileSelected.Unsubscribe(this, &UI_WordHintView::OnTileSelected);
  _onWordDirectionChangedEvent.Unsubscribe(this, &UI_WordHintView::DisplaySelectedTileHint);
  _debugModeEnabled.Unsubscribe(this, &UI_WordHintView::DisplaySelectedTileHint);
  // The queued callback captures `this` and would otherwise still write the text after the screen
  // has closed.
  if (_pendingDisplay) _scheduler.Kill(_pendingDisplay);
  _pendingDisplay = 0;
}

void UI_WordHintView::OnTileSelected(Tile& tile) { DisplayHint(&tile); }

void UI_WordHintView::DisplaySelectedTileHint() { DisplayHint(_levelManager.ActiveLevelData()->SelectedTile()); }

void UI_WordHintView::DisplayHint(const Tile* tile) {
  if (!_hintView) return;
  const GameLevelData& level = *_levelManager.ActiveLevelData();
  if (!tile || level.Words.empty()) {
    _hintView->SetText("");
    return;
  }
  const int wordIndex = tile->GetWordIndex(level.D);
  // Covers a negative index, one past the end of the list and an empty slot in it.
  if (wordIndex < 0 || static_cast<std::size_t>(wordIndex) >= level.Words.size() || !level.Words[wordIndex]) {
    FrameworkLogger::Exception(std::runtime_error("UI_WordHintView.DisplayHint wordIndex is " +
                                                  std::to_string(wordIndex) + ".\nLevelDetails - " + level.ToString() +
                                                  "\nTileDetails - " + tile->ToString()),
                               LogSeverity::Error);
    return;
  }
  const Word& word = *level.Words[static_cast<std::size_t>(wordIndex)];
  // Word 12 across gives "12a. Capital of France", and with debug mode on "12a.(PARIS) Capital of
  // France".
  std::string text = std::to_string(word.number);
  text += level.D == WordDirection::Across ? "a." : "d.";
  if (_debugModeEnabled.Value()) text += "(" + word.word + ")";
  text += " ";
  // A word without a clue shows its own letters instead.
  text += word.clue.empty() ? word.word : word.clue;
  _hintView->SetText(std::move(text));
}

}  // namespace cw
