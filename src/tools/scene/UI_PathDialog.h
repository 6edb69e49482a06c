#pragma once
// The tool scene's file and folder chooser: a dialog with the prompt as its title, a field to
// type a path into, and OK / Cancel. OK (or Enter) hands back the typed path, trimmed; Cancel
// (or Escape) hands back none. A blank path cannot be confirmed. One dialog per scene, on a
// full-screen node above the panels that it blocks while open; the node owns it, the focus
// outlives it.

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace cw {

class Button;
class Node;
class Text;
class TextInputFocus;
class UI_TextInput;

class UI_PathDialog : public Component {
 public:
  using Callback = std::function<void(const std::optional<std::string>& path)>;

  explicit UI_PathDialog(TextInputFocus& focus);

  // Shows the dialog; `title` is the small line above the prompt (often empty). A dialog that is
  // already open is cancelled first.
  void Open(const std::string& prompt, const std::string& initialPath, Callback onClosed,
            const std::string& title = {});
  void Confirm();
  void Cancel();

  [[nodiscard]] bool IsOpen() const { return static_cast<bool>(_onClosed); }
  [[nodiscard]] const std::string& Prompt() const { return _prompt; }
  [[nodiscard]] UI_TextInput& Input() const { return *_input; }

 protected:
  void OnCreate() override;

 private:
  void Close(const std::optional<std::string>& result);

  TextInputFocus& _focus;
  UI_TextInput* _input = nullptr;
  Text* _title = nullptr;
  Text* _promptText = nullptr;
  Text* _hint = nullptr;
  std::string _prompt;
  Callback _onClosed;
};

}  // namespace cw
