#include "engine/ui/Text.h"

namespace cw {

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  onTextChanged.Invoke(_text);
}

}  // namespace cw
