#include "board/UI_TimerInfoView.h"

#include <gtest/gtest.h>

#include "StarsFixture.h"
#include "engine/core/Tween.h"
#include "engine/scene/Node.h"

namespace cw {
namespace {

// The bubble on a small tree: content with three stars and a text, on the real frame loop.
struct TimerInfoFixture : test::StarsFixture {
  TimerInfoFixture() : content(root.CreateChild("Content")), text(content.AddComponent<Text>()) {
    for (int i = 0; i < 3; ++i) starViews.push_back(&content.CreateChild("Star" + std::to_string(i)));
    content.KillTweensOnDestroy(tweens);
    view = &root.AddComponent<UI_TimerInfoView>(UI_TimerInfoView::Services{scheduler, tweens, localization, stars, levelTime},
                                                UI_TimerInfoView::Parts{content, starViews, text});
    view->Activated();
  }
  // Frames of 0.05 s, the scheduler before the tweens as in the game loop.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
      scheduler.Step(0.05);
      tweens.Step(0.05);
    }
  }
  [[nodiscard]] float Scale() const { return content.LocalScale().x; }
  [[nodiscard]] int ShownStars() const {
    int shown = 0;
    for (Node* star : starViews) shown += star->ActiveSelf() ? 1 : 0;
    return shown;
  }

  TweenManager tweens;
  LocalizationSystem localization;
  Node root{"TimerInfo"};
  Node& content;
  Text& text;
  std::vector<Node*> starViews;
  UI_TimerInfoView* view = nullptr;
};

TEST(UI_TimerInfoViewTest, ShowsTheStarsTheTimeEarnsWithTheLimitThatKeepsThem) {
  struct Case {
    int time;
    int stars;
    const char* text;
  };
  for (const Case& c : {Case{300, 3, "Finish within 10 minutes to keep these stars!"},
                        Case{700, 2, "Finish within 15 minutes to keep these stars!"},
                        Case{1500, 1, "Finish the crossword to earn your star!"}}) {
    TimerInfoFixture f;
    f.levels.Play(test::StarsFixture::kClassic, test::StarsFixture::kClassic, c.time);
    f.view->ShowInfo();
    EXPECT_EQ(f.ShownStars(), c.stars) << c.time;
    EXPECT_EQ(f.text.GetText(), c.text) << c.time;
  }
}

TEST(UI_TimerInfoViewTest, TheBubblePopsInHoldsAndShrinksAwayAndShowingAgainRestartsIt) {
  TimerInfoFixture f;
  f.levels.Play(test::StarsFixture::kMini, test::StarsFixture::kMini, 100);
  EXPECT_EQ(f.Scale(), 0.0f) << "hidden when the screen opens";

  f.view->ShowInfo();
  f.Run(0.3);
  EXPECT_GT(f.Scale(), 0.0f);
  f.Run(0.4);
  EXPECT_EQ(f.Scale(), 1.0f);
  f.Run(1.2);
  EXPECT_EQ(f.Scale(), 1.0f) << "still held two seconds after it began to grow";
  f.Run(1.0);
  EXPECT_EQ(f.Scale(), 0.0f);
  EXPECT_FALSE(f.view->IsAnimating());

  // Tapping again while it is shown starts over from nothing.
  f.view->ShowInfo();
  f.Run(1.0);
  ASSERT_EQ(f.Scale(), 1.0f);
  f.view->ShowInfo();
  EXPECT_EQ(f.Scale(), 1.0f);
  f.Run(0.05);
  EXPECT_EQ(f.Scale(), 0.0f);
  f.Run(1.0);
  EXPECT_EQ(f.Scale(), 1.0f);

  // Closing the screen stops the animation where it is; opening it hides the bubble.
  f.view->Deactivated();
  EXPECT_FALSE(f.view->IsAnimating());
  f.view->Activated();
  f.Run(3.0);
  EXPECT_EQ(f.Scale(), 0.0f);
}

}  // namespace
}  // namespace cw
