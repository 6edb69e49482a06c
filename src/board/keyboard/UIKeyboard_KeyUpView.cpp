/*
 * Moves the strip between three states: hidden, a preview of one letter, and all variants.
 * SetState enters the first two and starts the timer whose callback opens the third; a key event,
 * deactivation or disabling leads back to hidden. ReloadView lays out both visible states from a
 * pool of entries that grows on demand and is reused. At most one opening is pending, tracked by
 * _showAllCall, and it must be cancelled before the strip is destroyed because its callback
 * captures this.
 */
#include "board/keyboard/UIKeyboard_KeyUpView.h"

#include <algorithm>

#include "board/keyboard/UIKeyboard_KeyUpEntryView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cw {

UIKeyboard_KeyUpView::UIKeyboard_KeyUpView(FrameScheduler& scheduler, Node& keyViewsContainer,
                                           EntryTemplate entryTemplate, Node& canvasGroup,
                                           KeyboardInputEvent& onKeyPressedEvent,
                                           SimpleEvent& onKeyAllLettersShownEvent)
    : _scheduler(scheduler),
      _keyViewsContainer(keyViewsContainer),
      _entryTemplate(std::move(entryTemplate)),
      _canvasGroup(canvasGroup),
      _onKeyPressedEvent(onKeyPressedEvent),
      _onKeyAllLettersShownEvent(onKeyAllLettersShownEvent) {}

void UIKeyboard_KeyUpView::OnCreate() { ApplyCanvasGroup(); }

void UIKeyboard_KeyUpView::Activated() {
  UIBehaviour_Component::Activated();
  _onKeyPressedEvent.Subscribe(this, &UIKeyboard_KeyUpView::OnKeyPressed);
}

void UIKeyboard_KeyUpView::Deactivated() {
  _onKeyPressedEvent.Unsubscribe(this, &UIKeyboard_KeyUpView::OnKeyPressed);
  SetState(false);
  UIBehaviour_Component::Deactivated();
}

// A key hidden (another language) or switched off with its screen must not open later.
void UIKeyboard_KeyUpView::OnDisable() {
  if (_shown || _showAllCall) SetState(false);
}

void UIKeyboard_KeyUpView::OnDestroy() {
  CancelShowAll();
  UIBehaviour_Component::OnDestroy();
}

void UIKeyboard_KeyUpView::OnKeyPressed(KeyboardKeyType, const std::string&) { SetState(false); }

void UIKeyboard_KeyUpView::CancelShowAll() {
  if (_showAllCall) _scheduler.Kill(_showAllCall);
  _showAllCall = 0;
}

void UIKeyboard_KeyUpView::SetState(bool state) {
  // Cancelling first restarts the delay when a shown strip is shown again, and keeps two openings
  // from being pending at once.
  CancelShowAll();
  _shown = state;
  _showingAll = false;
  ApplyCanvasGroup();
  if (!state) return;
  ReloadView(false);
  // A single character has no variants to open, so its preview simply stays until the strip is
  // hidden.
  if (Keys.size() >= 2) {
    _showAllCall = _scheduler.CallAfter(kShowAllDelay, [this] {
      // The call has fired, so its handle is cleared before a later cancel could use it.
      _showAllCall = 0;
      ShowAll();
    });
  }
}

void UIKeyboard_KeyUpView::ShowAll() {
  // Every key stops typing first, so the release types the variant instead of the key.
  _onKeyAllLettersShownEvent.Invoke();
  ReloadView(true);
}

void UIKeyboard_KeyUpView::ApplyCanvasGroup() {
  _canvasGroup.SetAlpha(_shown ? 1.0f : 0.0f);
  // Off also takes the entries out of the raycast.
  _canvasGroup.SetActive(_shown);
}

std::vector<UIKeyboard_KeyUpEntryView*> UIKeyboard_KeyUpView::ShownKeyViews() const {
  std::vector<UIKeyboard_KeyUpEntryView*> shown;
  for (UIKeyboard_KeyUpEntryView* entry : _keyViews)
    if (entry->GetNode().ActiveSelf()) shown.push_back(entry);
  std::sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
    return a->GetNode().AnchoredPosition().x < b->GetNode().AnchoredPosition().x;
  });
  return shown;
}

void UIKeyboard_KeyUpView::ReloadView(bool showAllKeys) {
  // The preview needs one entry, or none when Keys is empty.
  const std::size_t count = showAllKeys ? Keys.size() : std::min<std::size_t>(Keys.size(), 1);
  float pivotX = 0.5f;
  if (showAllKeys) {
    const Node& node = GetNode();
    const std::size_t siblings = node.Parent() ? node.Parent()->ChildCount() : 1;
    // Integer division puts the middle key of an odd row in the right half: with 9 siblings,
    // indexes 0 to 3 give pivot 0 and 4 to 8 give pivot 1.
    pivotX = node.SiblingIndex() < siblings / 2 ? 0.0f : 1.0f;
  }
  _showingAll = showAllKeys;

  const SizeF entrySize = _canvasGroup.Size();
  // Anchor and pivot share one x, so that edge stays fixed on the parent and extra width grows
  // away from it. With pivot 1 and three variants 40 wide, the container is 120 wide, ends at the
  // parent's right edge and has the main letter at x = 80.
  _keyViewsContainer.SetAnchors({pivotX, 0.0f}, {pivotX, 0.0f});
  _keyViewsContainer.SetPivot({pivotX, 0.0f});
  _keyViewsContainer.SetSizeDelta({entrySize.width * static_cast<float>(std::max<std::size_t>(count, 1)),
                                   entrySize.height});
  _keyViewsContainer.SetAnchoredPosition({0.0f, 0.0f});

  while (_keyViews.size() < count) _keyViews.push_back(&_entryTemplate(_keyViewsContainer, _onKeyPressedEvent));
  // Hiding the whole pool first keeps entries from a longer earlier list out of sight; the loop
  // below turns on just the first count.
  for (UIKeyboard_KeyUpEntryView* entry : _keyViews) entry->GetNode().SetActive(false);

  UIKeyboard_KeyUpEntryView* highlighted = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    UIKeyboard_KeyUpEntryView& entry = *_keyViews[i];
    // Growing leftwards, the order turns round so the main letter stays above the key.
    const std::size_t character = pivotX == 1.0f ? count - 1 - i : i;
    const bool isMain = character == 0;
    Node& entryNode = entry.GetNode();
    entryNode.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    entryNode.SetPivot({0.0f, 0.0f});
    entryNode.SetSizeDelta({entrySize.width, entrySize.height});
    entryNode.SetAnchoredPosition({entrySize.width * static_cast<float>(i), 0.0f});
    entryNode.SetActive(true);
    entry.Initialize(Keys[character], showAllKeys, showAllKeys && isMain);
    if (showAllKeys && isMain) highlighted = &entry;
  }

  // The finger is still on the key: the main letter takes the press over, so lifting it without
  // moving types the main letter.
  if (highlighted) {
    Scene* scene = GetNode().GetScene();
    // The last pointer event supplies the pointer id for the takeover. Without a scene or such an
    // event the main letter is still highlighted, since Initialize has already selected it.
    if (auto data = scene ? scene->Input().LastPointerEventData() : std::nullopt) highlighted->OnPointerEnter(*data);
  }
}

}  // namespace cw
