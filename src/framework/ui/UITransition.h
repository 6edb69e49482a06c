#pragma once
// Makes a screen's or popup's opening and closing visible. Placed beside a UIBehaviour, it fades
// the behaviour's content in when it opens and out when it closes, over the behaviour's
// transition duration (the behaviour switches the content off once that has passed), and can
// pop a panel in from a slightly smaller size. Opening again halfway through a close turns back
// from where the fade is. Without a transition duration everything shows and hides at once.
//
// Popups sit above screens: MakePopupLayers gives a popup node its sorting order, its content,
// a full-screen dimmed backdrop inside it (which fades with the content and takes every tap
// meant for the screen below) and a centred panel for the dialog itself.
//
// Owned by the behaviour's node, and added after the behaviour; the tween manager outlives it.

#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace cw {

class UIBehaviour;

// Popups draw above every screen (sorting order 0).
inline constexpr int kPopupSortingOrder = 100;

struct UITransitionLook {
  // The scale the panel pops in from and shrinks back to; 1 for a plain fade.
  float popScale = 1.0f;
  Ease openEase = Ease::OutCubic;
  Ease popEase = Ease::OutBack;
  Ease closeEase = Ease::InQuad;
};

class UITransition : public Component {
 public:
  explicit UITransition(TweenManager& tweens, UITransitionLook look = {}) : _tweens(tweens), _look(look) {}

  // What pops (a popup's panel); none for a screen.
  void SetPopTarget(Node* panel) { _pop = panel; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Opened();
  void Closed();
  void Stop();

  TweenManager& _tweens;
  UITransitionLook _look;
  UIBehaviour* _behaviour = nullptr;
  Node* _pop = nullptr;
  TweenHandle _fade = 0;
  TweenHandle _scale = 0;
};

struct PopupLayers {
  Node* content = nullptr;
  Node* backdrop = nullptr;
  Node* panel = nullptr;
};

// Builds Content (stretched over the popup node), Content/Backdrop (a full-screen image in `dim`)
// and Content/Panel (centred, `panelSize`) under `popup`, and lifts `popup` to the popup sorting
// order. Build the UIBehaviour on `popup` afterwards, so it finds its content.
PopupLayers MakePopupLayers(Node& popup, SizeF panelSize, Color dim = Color::Rgba(0x0A1A3A99));

}  // namespace cw
