#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SceneTestSupport.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBehaviour.h"
#include "framework/ui/UISystem.h"
#include "framework/ui/UITransition.h"

namespace cw {
namespace {

class UITransitionTest : public ::testing::Test {
 protected:
  UITransitionTest() {
    Node& menuNode = scene.Root().CreateChild("MainMenu");
    menuNode.Stretch();
    Node& menuContent = menuNode.CreateChild("Content");
    menuContent.Stretch();
    Node& play = menuContent.CreateChild("Play");
    play.SetSizeDelta({200, 80});
    play.AddComponent<Image>(Color::White());
    play.AddComponent<Button>().onClick.Subscribe(&plays, [this] { ++plays; });
    menu = &menuNode.AddComponent<UIBehaviour>(ui, scheduler, std::vector<const UIStateBase*>{&mainState});
    // 0.2 seconds here against 0.3 for the popup; the waits in the tests are chosen around these
    // two values.
    menu->transitionDuration = 0.2;
    menuNode.AddComponent<UITransition>(tweens);

    Node& popupNode = scene.Root().CreateChild("Settings");
    layers = MakePopupLayers(popupNode, {400, 300});
    layers.panel->AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 24.0f);
    popup = &popupNode.AddComponent<UIBehaviour>(ui, scheduler, std::vector<const UIStateBase*>{&settingsState});
    popup->transitionDuration = 0.3;
    UITransitionLook look;
    look.popScale = 0.9f;
    popupNode.AddComponent<UITransition>(tweens, look).SetPopTarget(layers.panel);
    popupNode.SetAsFirstSibling();  // its sorting order keeps it on top anyway
  }

  // Both clocks have to move by the same amount: the behaviours are built on the scheduler, the
  // transitions on the tweens. Stepping just one would let them drift apart.
  void Step(double dt = 1.0 / 60.0) {
    scheduler.Step(dt);
    tweens.Step(dt);
  }
  void StepFor(double seconds) {
    // The small margin absorbs rounding in the running sum. For 0.1 seconds it gives 6 steps,
    // where a sum just short of 0.1 would otherwise add a seventh.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) Step();
  }
  // Presses and releases pointer 0 at the same point, which is what a button needs for a click.
  void Tap(PointF at) {
    scene.Input().Down(0, at);
    scene.Input().Up(0, at);
  }

  FrameScheduler scheduler;
  TweenManager tweens;
  UISystem ui{scheduler};
  UIState mainState{"MainMenu", ui};
  UIStatePopup settingsState{"Settings", ui};
  Scene scene{tweens, scheduler};  // after the UI system: its screens stop listening to it first
  UIBehaviour* menu = nullptr;
  UIBehaviour* popup = nullptr;
  PopupLayers layers;
  int plays = 0;
};

TEST_F(UITransitionTest, AScreenFadesInWhenItOpens) {
  EXPECT_FALSE(menu->content->ActiveSelf());
  mainState.Activate();
  EXPECT_TRUE(menu->content->ActiveSelf());
  // Checked before any step: the content is switched on fully transparent, so there is no frame at
  // full opacity before the fade.
  EXPECT_FLOAT_EQ(menu->content->Alpha(), 0.0f);
  // Half of the 0.2 second fade; the next wait brings the total to 0.25, safely past its end.
  StepFor(0.1);
  EXPECT_GT(menu->content->Alpha(), 0.0f);
  EXPECT_LT(menu->content->Alpha(), 1.0f);
  StepFor(0.15);
  EXPECT_FLOAT_EQ(menu->content->Alpha(), 1.0f);
  Tap({270, 480});
  EXPECT_EQ(plays, 1);
}

TEST_F(UITransitionTest, APopupPopsInAboveADimmedScreenAndTakesItsTaps) {
  mainState.Activate();
  StepFor(0.3);
  settingsState.Activate();
  EXPECT_TRUE(menu->IsOpen()) << "the screen stays open below";
  // The panel starts at the configured popScale and grows to 1 over the transition.
  EXPECT_FLOAT_EQ(layers.panel->LocalScale().x, 0.9f);
  StepFor(0.35);
  EXPECT_FLOAT_EQ(layers.panel->LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(popup->content->Alpha(), 1.0f);

  // This is the point that hit the play button in the test above; now the panel lies over it.
  EXPECT_EQ(scene.Raycast({270, 480}), layers.panel);
  // Outside the 400 by 300 panel the backdrop catches the tap, so the popup covers the screen up
  // to its corners.
  EXPECT_EQ(scene.Raycast({20, 20}), layers.backdrop);
  Tap({270, 480});
  EXPECT_EQ(plays, 0) << "the screen below cannot be tapped through the popup";
}

TEST_F(UITransitionTest, APopupFadesOutBeforeItGoesAndTurnsBackWhenReopened) {
  settingsState.Activate();
  StepFor(0.35);
  ui.OnBack();
  // Half of the popup's 0.3 second close, so alpha and scale are both caught on their way down.
  StepFor(0.15);
  const float halfway = popup->content->Alpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  EXPECT_LT(layers.panel->LocalScale().x, 1.0f);

  settingsState.Activate();  // reopened halfway
  Step();
  // A restart from zero would show up here as a drop below the halfway value.
  EXPECT_GE(popup->content->Alpha(), halfway) << "turns back from where it was";
  StepFor(0.35);
  EXPECT_FLOAT_EQ(popup->content->Alpha(), 1.0f);

  ui.OnBack();
  StepFor(0.4);
  EXPECT_FALSE(popup->content->ActiveSelf());
  EXPECT_FLOAT_EQ(popup->content->Alpha(), 0.0f);
  // The main state was never activated, so with the popup gone nothing in the scene can be hit.
  EXPECT_EQ(scene.Raycast({20, 20}), nullptr);
}

// A popup over a screen, drawn: writes crosswise-demo_popup.png in the temp folder.
class PopupPictureTest : public test::DrawingFixture {
 protected:
  PopupPictureTest() : DrawingFixture(540, 960) { scene->SetBackground(Color::Rgb(0x123A7A)); }
  // The screens stop listening to the UI system before it goes.
  ~PopupPictureTest() override { scene.reset(); }
  // As a member of the derived class, this is destroyed before the members of the base, scene
  // included. That is why the destructor above resets the scene by hand.
  UISystem ui{scheduler};
  UIStatePopup settingsState{"Settings", ui};
};

TEST_F(PopupPictureTest, ThePopupDimsTheScreenBelow) {
  Node& card = Place(Root(), "Card", {70, 300, 400, 200});
  card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 24.0f);
  Node& popupNode = Root().CreateChild("Popup");
  PopupLayers layers = MakePopupLayers(popupNode, {440, 320});
  Image& panel = layers.panel->AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f);
  panel.SetDropEdge(6.0f, Color::Rgb(0xB9C8E4));
  Node& title = layers.panel->CreateChild("Title");
  title.Stretch(24, 28, 24, 200);
  TextStyle style;
  style.face = "Bold";
  style.fontSize = 34;
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  title.AddComponent<Text>("Puzzle solved!", style, Color::Rgb(0x1D2B45));
  Node& reward = layers.panel->CreateChild("Reward");
  reward.Stretch(24, 120, 24, 120);
  style.face = "Medium";
  style.fontSize = 28;
  reward.AddComponent<Text>("+25 <sprite name=\"coins\">", style, Color::Rgb(0x1E4FA0));
  Node& ok = layers.panel->CreateChild("Ok");
  ok.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  ok.SetPivot({0.5f, 1.0f});
  ok.SetSizeDelta({220, 64});
  ok.SetAnchoredPosition({0, -32});
  ok.AddComponent<Image>(Color::Rgb(0xFFC93C), ImageShape::RoundedRectangle, 24.0f)
      .SetDropEdge(5.0f, Color::Rgb(0xD99A12));
  Node& label = ok.CreateChild("Label");
  label.Stretch();
  style.face = "Bold";
  style.fontSize = 26;
  label.AddComponent<Text>("Continue", style, Color::Rgb(0x1D2B45));
  UIBehaviour& behaviour =
      popupNode.AddComponent<UIBehaviour>(ui, scheduler, std::vector<const UIStateBase*>{&settingsState});
  behaviour.transitionDuration = 0.25;
  UITransitionLook look;
  look.popScale = 0.9f;
  popupNode.AddComponent<UITransition>(tweens, look).SetPopTarget(layers.panel);

  settingsState.Activate();
  for (int i = 0; i < 30; ++i) {
    scheduler.Step(1.0 / 60.0);
    tweens.Step(1.0 / 60.0);
  }
  const PixelImage image = Draw();
  std::string error;
  // Written to the temp folder, as a test writes nowhere else; kept there for a person to look at.
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "crosswise-demo_popup.png";
  ASSERT_TRUE(image.SavePng(png, &error)) << error;
  // The card below shows through the backdrop, darkened; the panel is on top, white.
  const Color under = image.At(80, 310);
  EXPECT_LT(under.r, 200);
  EXPECT_GT(under.r, 60);
  EXPECT_EQ(image.At(270, 340), Color::White());
  EXPECT_LT(image.At(10, 10).b, 0x7A) << "the background is dimmed too";
}

}  // namespace
}  // namespace cw
