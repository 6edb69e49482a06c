#pragma once
// The strip above a held character key. Pressing the key shows a preview of its main letter;
// held for half a second on a key with variants, the strip opens to all of them (accented
// forms), lets the finger slide onto one and types the chosen one on release.
//
// The strip grows away from the nearer edge of its row: for keys in the first half of a row the
// entries run to the right with the main letter first, above the key; for the others they run
// to the left with the main letter last, again above the key. So a variant never lies off the
// side of the screen.
//
// A component on the key's node (its sibling index is the key's place in its row). It owns
// nothing but the entries it creates below its container, and reuses them; the scheduler and
// the events are shared objects that outlive it.

#include <functional>
#include <string>
#include <vector>

#include "board/KeyboardInputEvent.h"
#include "engine/core/FrameScheduler.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class Node;
class UIKeyboard_KeyUpEntryView;

class UIKeyboard_KeyUpView : public UIBehaviour_Component {
 public:
  static constexpr double kShowAllDelay = 0.5;

  // Creates one entry under the container (a child node sized and placed by the strip).
  using EntryTemplate = std::function<UIKeyboard_KeyUpEntryView&(Node& container, KeyboardInputEvent& onKeyPressed)>;

  // `canvasGroup` is shown (alpha and input) while the strip is; `keyViewsContainer` is a child
  // of it, as tall as it, holding the entries in a row, each as wide as `canvasGroup`.
  UIKeyboard_KeyUpView(FrameScheduler& scheduler, Node& keyViewsContainer, EntryTemplate entryTemplate,
                       Node& canvasGroup, KeyboardInputEvent& onKeyPressedEvent,
                       SimpleEvent& onKeyAllLettersShownEvent);

  // The key's characters, main first; the key sets them.
  std::vector<std::string> Keys;

  // Shows (the main letter's preview, then all variants after the delay) or hides the strip;
  // either way a pending opening is cancelled.
  void SetState(bool state);
  void ReloadView(bool showAllKeys);
  // Any key event closes the strip.
  void OnKeyPressed(KeyboardKeyType type, const std::string& key);

  [[nodiscard]] bool IsShown() const { return _shown; }
  [[nodiscard]] bool IsShowingAll() const { return _showingAll; }
  // Every entry made so far, shown or not.
  [[nodiscard]] const std::vector<UIKeyboard_KeyUpEntryView*>& KeyViews() const { return _keyViews; }
  // The entries shown, left to right.
  [[nodiscard]] std::vector<UIKeyboard_KeyUpEntryView*> ShownKeyViews() const;

  void Activated() override;
  void Deactivated() override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowAll();
  void CancelShowAll();
  void ApplyCanvasGroup();

  FrameScheduler& _scheduler;
  Node& _keyViewsContainer;
  EntryTemplate _entryTemplate;
  Node& _canvasGroup;
  KeyboardInputEvent& _onKeyPressedEvent;
  SimpleEvent& _onKeyAllLettersShownEvent;
  std::vector<UIKeyboard_KeyUpEntryView*> _keyViews;
  RoutineHandle _showAllCall = 0;
  bool _shown = false;
  bool _showingAll = false;
};

}  // namespace cw
