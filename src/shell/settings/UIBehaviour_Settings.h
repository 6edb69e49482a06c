#pragma once
// The settings screen (state "Settings"): the on/off switches (SettingsSound, SettingsMusic and,
// when the game has analytics, SettingsAnalytics: the player's yes to sending them), the palette
// and text size rows that step through their choices (SettingsPalette, SettingsTextSize), the
// solving switches (SettingsSkipFilled, SettingsBackspaceDeletes), the language row that opens
// the language picker (SettingsLanguage, showing the current language),
// the feedback row that opens the feedback form (SettingsFeedback), the Quit button (Quit: the
// game ends at once, everything saved) and the version label (SettingsVersion). SettingsBack and
// the back key go back one screen.
//
// Builds its view below its node's "Content" child when created. Without the settings services
// in the context it shows nothing. Owned by its node; the context and the state outlive it.

#include <string>
#include <vector>

#include "framework/SystemLanguage.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class BoolVariable;
class Image;
class StringVariable;
class Text;
class UIText_Localized;

class UIBehaviour_Settings : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_Settings(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();

  // Lower-case key of a language's name in the texts ("english").
  [[nodiscard]] static std::string LanguageKey(SystemLanguage language);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnLanguageChanged(SystemLanguage language);
  // One row of the card with a switch bound to `variable`; returns the row's bottom.
  float AddSwitchRow(Node& card, const char* name, const char* key, BoolVariable& variable, float y);
  // `withValue`: the row shows a value (the current language) in its right half.
  float AddLinkRow(Node& card, const char* name, const char* key, const char* state, float y, bool withValue);
  // A row that steps through `choices` of a setting stored by name, showing "<textPrefix><name>".
  float AddChoiceRow(Node& card, const char* name, const char* key, StringVariable& variable,
                     std::vector<std::string> choices, const char* textPrefix, float y);
  void AddLabel(Node& row, const char* key, float width);
  void AddSeparator(Node& row);

  ScreenContext& _context;
  UIStateBase& _state;
  UIText_Localized* _currentLanguage = nullptr;
  // Every text of the cards with its size at the normal text size (drawn at the player's size)
  // and what it shows (its colour in the player's palette).
  enum class TextRole { Label, Value, Muted, Danger };
  struct ShownText {
    Text* text;
    int size;
    TextRole role;
  };
  std::vector<ShownText> _texts;
  Image* _background = nullptr;
  std::vector<Image*> _cards;
  std::vector<Image*> _separators;
  StringVariable* _textSize = nullptr;
  StringVariable* _palette = nullptr;
  float _rowHeight = 88.0f;
};

}  // namespace cw
