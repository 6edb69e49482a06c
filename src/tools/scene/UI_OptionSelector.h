#pragma once
// A compact drop-down list for the tool panels: the selected option between a previous and a
// next arrow, with its place in the list ("2 / 5"). Options are texts; the selection is an index
// (none while the list is empty). Changing the selection, by the arrows or by the owner, raises
// onValueChanged. Owned by its node.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace cw {

class Text;

class UI_OptionSelector : public Component {
 public:
  void SetOptions(std::vector<std::string> options, std::optional<std::size_t> selected = 0);
  [[nodiscard]] const std::vector<std::string>& Options() const { return _options; }
  void Select(std::size_t index);
  [[nodiscard]] std::optional<std::size_t> SelectedIndex() const { return _selected; }
  // The selected option's text; empty when nothing is selected.
  [[nodiscard]] std::string SelectedValue() const;
  // Moves the selection by `step`, wrapping round.
  void Step(int step);

  std::function<void()> onValueChanged;

 protected:
  void OnCreate() override;

 private:
  void Redraw();

  std::vector<std::string> _options;
  std::optional<std::size_t> _selected;
  Text* _value = nullptr;
  Text* _place = nullptr;
};

}  // namespace cw
