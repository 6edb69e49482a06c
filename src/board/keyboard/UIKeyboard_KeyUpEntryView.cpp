/*
 * Shows one letter and turns pointer events into a choice and then into a typed character.
 * Initialize sets the state and ReloadView paints it; entering the entry raises the class-wide
 * event, and each enabled entry compares letters and repaints, so the earlier choice clears
 * itself. The release types the letter without checking the selection, relying on the press taken
 * over on entry.
 */
#include "board/keyboard/UIKeyboard_KeyUpEntryView.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {

UIKeyboard_KeyUpEntryView::UIKeyboard_KeyUpEntryView(Text& textView, Image& backgroundView,
                                                     KeyboardInputEvent& onKeyPressedEvent, KeyUpEntryLook look)
    : _textView(textView), _backgroundView(backgroundView), _onKeyPressedEvent(onKeyPressedEvent), _look(look) {}

void UIKeyboard_KeyUpEntryView::Initialize(std::string key, bool interactable, bool selected) {
  _key = std::move(key);
  _interactable = interactable;
  _selected = selected;
  ReloadView();
}

void UIKeyboard_KeyUpEntryView::ReloadView() {
  _textView.SetText(_key);
  const bool highlighted = _interactable && _selected;
  _textView.SetColor(highlighted ? _look.selectedText : _look.text);
  Color background = _look.highlight;
  // An unchosen entry gets alpha 0 rather than a disabled image, because the image must stay
  // enabled to be hit.
  background.a = highlighted ? _look.highlight.a : std::uint8_t{0};
  _backgroundView.SetColor(background);
  // The background is also what catches the finger: a preview entry lets it through.
  _backgroundView.SetEnabled(_interactable);
}

void UIKeyboard_KeyUpEntryView::OnKeySelected(const std::string& key) {
  _selected = key == _key;
  ReloadView();
}

void UIKeyboard_KeyUpEntryView::OnPointerEnter(const PointerEventData& data) {
  if (!_interactable) return;
  // Taking the press over makes the later release arrive here instead of at the node pressed
  // before.
  if (Scene* scene = GetNode().GetScene()) scene->Input().SetPressedNode(data.pointerId, &GetNode());
  OnKeySelectedEvent.Invoke(_key);
}

void UIKeyboard_KeyUpEntryView::OnPointerUp(const PointerEventData&) {
  if (!_interactable) return;
  _onKeyPressedEvent.Invoke(KeyboardKeyType::Character, _key);
}

void UIKeyboard_KeyUpEntryView::OnEnable() { OnKeySelectedEvent.Subscribe(this, &UIKeyboard_KeyUpEntryView::OnKeySelected); }

void UIKeyboard_KeyUpEntryView::OnDisable() {
  OnKeySelectedEvent.Unsubscribe(this, &UIKeyboard_KeyUpEntryView::OnKeySelected);
}

}  // namespace cw
