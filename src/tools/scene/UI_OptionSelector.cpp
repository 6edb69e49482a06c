/*
 * Lets the operator step through a list of texts with two arrows. The arrows call Step, which
 * wraps the index and passes it to Select. Select and SetOptions store the selection and redraw
 * before they raise onValueChanged, so a listener reads the new value. The selection is empty
 * exactly when the list is, which lets the other methods index the list without a range check.
 */
#include "tools/scene/UI_OptionSelector.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/scene/ToolLook.h"

namespace cw {

void UI_OptionSelector::OnCreate() {
  using namespace toollook;
  Node& root = GetNode();
  // The layout is worked out once from this size. At a width of 400 the captions run from 68 to
  // 332, 10 clear of both arrows.
  const SizeF size = root.Size();
  root.AddComponent<Image>(look::kRowFill, ImageShape::RoundedRectangle, 12.0f);
  LabelledButton(root, "Previous", {6.0f, 6.0f, 52.0f, size.height - 12.0f}, "<", kButton, Color::White(), 26)
      .onClick.Subscribe(this, [this] { Step(-1); });
  LabelledButton(root, "Next", {size.width - 58.0f, 6.0f, 52.0f, size.height - 12.0f}, ">", kButton, Color::White(), 26)
      .onClick.Subscribe(this, [this] { Step(1); });
  _value = &Caption(root, "Value", {68.0f, 4.0f, size.width - 136.0f, size.height * 0.62f}, "", 22, look::kInk,
                    TextAlign::Center, "Medium");
  _place = &Caption(root, "Place", {68.0f, size.height * 0.6f, size.width - 136.0f, size.height * 0.34f}, "", 15, look::kMutedInk,
                    TextAlign::Center);
  Redraw();
}

void UI_OptionSelector::SetOptions(std::vector<std::string> options, std::optional<std::size_t> selected) {
  _options = std::move(options);
  _selected.reset();
  // A missing or out-of-range index falls back to the first option: 5 in a list of three selects
  // 0.
  if (!_options.empty()) _selected = selected && *selected < _options.size() ? *selected : 0;
  Redraw();
  if (onValueChanged) onValueChanged();
}

void UI_OptionSelector::Select(std::size_t index) {
  // Selecting the current option raises no event, so the arrows of a one-option list do nothing.
  if (index >= _options.size() || _selected == index) return;
  _selected = index;
  Redraw();
  if (onValueChanged) onValueChanged();
}

std::string UI_OptionSelector::SelectedValue() const { return _selected ? _options[*_selected] : std::string(); }

void UI_OptionSelector::Step(int step) {
  if (_options.empty()) return;
  const auto n = static_cast<long>(_options.size());
  const long current = _selected ? static_cast<long>(*_selected) : 0;
  // % keeps the sign of its left side, hence the added n: from 0 back by one among 5 gives -1,
  // then 4. The count is signed for the same reason.
  Select(static_cast<std::size_t>(((current + step) % n + n) % n));
}

void UI_OptionSelector::Redraw() {
  // Options may be set before OnCreate has made the captions; its own Redraw shows them then.
  if (!_value) return;
  _value->SetText(_selected ? _options[*_selected] : std::string("(none)"));
  _place->SetText(_selected ? std::to_string(*_selected + 1) + " / " + std::to_string(_options.size()) : "");
}

}  // namespace cw
