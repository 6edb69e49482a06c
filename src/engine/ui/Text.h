#pragma once
// A text label: the string shown on its node. It may carry inline tags (<sprite name="coins">,
// <b>, <color=#...>) that the renderer interprets; here it is only the string. Setting a
// different string raises onTextChanged, which the renderer and layouts listen to.

#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Event.h"

namespace cw {

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text) : _text(std::move(text)) {}

  Event<const std::string&> onTextChanged;

  [[nodiscard]] const std::string& GetText() const { return _text; }
  void SetText(std::string text);

 private:
  std::string _text;
};

}  // namespace cw
