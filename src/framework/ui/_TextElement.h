#pragma once
// A screen part that is one text label. SetText() is what game texts override to decorate or
// format; the base writes the string into the label. The label is the first Text on the same
// node unless one is given, and must outlive the element.

#include <string>

#include "engine/ui/Text.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class _TextElement : public UIBehaviour_Component {
 public:
  explicit _TextElement(Text* text = nullptr) : _text(text) {}

  [[nodiscard]] Text* ThisText() const { return _text; }
  virtual void SetText(const std::string& text);

 protected:
  void OnCreate() override;

 private:
  Text* _text;
};

}  // namespace cw
