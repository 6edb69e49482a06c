#pragma once
// The settings screen (state "Settings"): the on/off switches (SettingsSound, SettingsMusic and,
// when the game has analytics, SettingsAnalytics: the player's yes to sending them), the
// language row that opens the language picker (SettingsLanguage, showing the current language),
// the feedback row that opens the feedback form (SettingsFeedback), the Quit button (Quit: the
// game ends at once, everything saved) and the version label (SettingsVersion). SettingsBack and
// the back key go back one screen.
//
// Builds its view below its node's "Content" child when created. Without the settings services
// in the context it shows nothing. Owned by its node; the context and the state outlive it.

#include "framework/SystemLanguage.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class BoolVariable;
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
  float AddLinkRow(Node& card, const char* name, const char* key, const char* state, float y);

  ScreenContext& _context;
  UIStateBase& _state;
  UIText_Localized* _currentLanguage = nullptr;
};

}  // namespace cw
