#pragma once
// The level screen's on-screen keyboard, built in code from the configured layout: rows of white
// rounded keys with dark letters, the Back key with a backspace glyph, and above a held key the
// strip of its variants. Every key raises the one keyboard event it is given and follows the
// language variable it is given: keys re-label, and rows re-centre on the keys the language has.
//
// Build() puts the keyboard under a node, as wide as asked and as tall as HeightFor(width),
// anchored to the bottom centre of that node. The view is a component of the keyboard's root
// node, which owns it and every key; the event, the variable, the scheduler and the audio player
// are shared objects that must outlive it. Like every screen part it works while activated: the
// screen above it activates it (and with it the keys), or its owner calls Activated() itself.

#include <string_view>
#include <vector>

#include "board/Appearance.h"
#include "board/KeyboardInputEvent.h"
#include "board/keyboard/KeyboardLayout.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class AudioPlayer;
class FrameScheduler;
class LanguageVariable;
class Node;
class UIKeyboard_Key;
class UIKeyboard_Key_Character;
class UIKeyboard_KeyUpView;

// What the keyboard is wired to.
struct KeyboardViewLinks {
  KeyboardInputEvent& onKeyPressedEvent;
  LanguageVariable& languageVariable;
  FrameScheduler& scheduler;
  // The click sound's player; null plays nothing.
  AudioPlayer* audio = nullptr;
};

class KeyboardView : public UIBehaviour_Component {
 public:
  static constexpr float kDefaultWidth = 540.0f;

  // Builds a child "Keyboard" of `parent` with the keyboard in it and returns its view.
  static KeyboardView& Build(Node& parent, const KeyboardLayout& layout, const KeyboardViewLinks& links,
                             float width = kDefaultWidth);
  // The keyboard's height for a width: rows grow with the width up to a comfortable height.
  [[nodiscard]] static float HeightFor(float width);

  KeyboardView(KeyboardLayout layout, const KeyboardViewLinks& links, float width);

  [[nodiscard]] float Width() const { return _width; }
  [[nodiscard]] float Height() const { return HeightFor(_width); }
  // Resizes the keyboard (and its node) and lays the keys out again.
  void SetWidth(float width);
  // Places the keys the current language shows, each row centred.
  void LayoutKeys();
  // Recolours the panel and every key (a palette chosen in the settings).
  void SetLook(const KeyboardLook& look);

  // Every key in layout order, shown or not.
  [[nodiscard]] const std::vector<UIKeyboard_Key*>& Keys() const { return _keys; }
  // A key by its configured name, or null.
  [[nodiscard]] UIKeyboard_Key* FindKey(std::string_view name) const;
  // The character key showing `letter` as its main letter in the current language, or null.
  [[nodiscard]] UIKeyboard_Key_Character* FindCharacterKey(std::string_view letter) const;
  // The keys' shared "all variants shown" event.
  [[nodiscard]] SimpleEvent& OnKeyAllLettersShownEvent() { return _onKeyAllLettersShownEvent; }

  void Activated() override;
  void Deactivated() override;

 protected:
  void OnCreate() override;

 private:
  void BuildKeys();
  void OnLanguageChanged();

  KeyboardLayout _layout;
  KeyboardInputEvent& _onKeyPressedEvent;
  LanguageVariable& _languageVariable;
  FrameScheduler& _scheduler;
  AudioPlayer* _audio;
  float _width;
  KeyboardLook _look{};
  SimpleEvent _onKeyAllLettersShownEvent;
  std::vector<Node*> _rows;
  std::vector<UIKeyboard_Key*> _keys;
  std::vector<UIKeyboard_KeyUpView*> _strips;
};

}  // namespace cw
