/*
 * Binds the label once at creation, keeping one given to the constructor; without a label,
 * SetText() drops its text without a message.
 */
#include "framework/ui/_TextElement.h"

#include "engine/scene/Node.h"
#include "framework/AbstractLogger.h"

namespace cw {

void _TextElement::OnCreate() {
  if (!_text) _text = GetNode().GetComponent<Text>();
  if (!_text)
    FrameworkLogger::Log([&] { return "Text element on " + GetNode().Name() + " has no text"; }, LogSeverity::Warning);
}

void _TextElement::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

}  // namespace cw
