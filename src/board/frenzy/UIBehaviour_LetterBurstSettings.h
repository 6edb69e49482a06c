#pragma once
// The letter burst choice: a card with the three options LetterBurstRegular, LetterBurstReduced
// and LetterBurstDisabled (one on at a time, the stored choice on when it opens) and
// LetterBurstClose. Closed with another choice than it opened with, it sends "settings_frenzy"
// with "selected_option". Opened by activating its state ("LetterBurstSettings"), from the
// settings row UI_SettingsLetterBurstView shows only when the configuration lets players choose.
//
// Owned by its node; the context outlives it. Without the board's features it builds nothing.

#include "framework/ui/UIBehaviour.h"
#include "model/Enums.h"

namespace cw {

struct ScreenContext;

class UIBehaviour_LetterBurstSettings : public UIBehaviour {
 public:
  // Creates the popup's node ("LetterBurstSettings") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIBehaviour_LetterBurstSettings(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;

 protected:
  void OnCreate() override;

 private:
  ScreenContext& _context;
  UIStateBase& _state;
  FrenzySettings _openedWith = FrenzySettings::Regular;
};

}  // namespace cw
