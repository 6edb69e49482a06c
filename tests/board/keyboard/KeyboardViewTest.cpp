#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/Appearance.h"
#include "board/keyboard/KeyboardView.h"
#include "board/keyboard/UIKeyboard_KeyUpEntryView.h"
#include "board/keyboard/UIKeyboard_KeyUpView.h"
#include "board/keyboard/UIKeyboard_Key_Character.h"
#include "engine/SceneTestSupport.h"
#include "engine/ui/Text.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {
namespace {

// The shipped keyboard drawn headless at the bottom of a strip of the game's background, at a
// phone's width and at a wider one. The pictures go to the temp folder for a look by eye.
class KeyboardViewDrawingTest : public test::DrawingFixture, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr int kHeight = 380;
  KeyboardViewDrawingTest() : DrawingFixture(GetParam(), kHeight) {
    scene->SetBackground(Color::Rgb(0x123A7A));
    keyboard = &KeyboardView::Build(Root(), KeyboardLayout::Load(KeyboardLayout::DefaultPath()),
                                    {onKeyPressed, language, scheduler, nullptr}, static_cast<float>(GetParam()));
    keyboard->Activated();
  }
  // Runs before onKeyPressed and language are destroyed, so the keyboard is deactivated while the
  // event and variable it was built with still exist.
  ~KeyboardViewDrawingTest() override { keyboard->Deactivated(); }

  // Scheduler and tweens advance together in frames of a sixtieth of a second. The loop goes on
  // until at least `seconds` have passed, so it may overshoot by up to a frame but never stops
  // short.
  void Step(double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
      scheduler.Step(1.0 / 60.0);
      tweens.Step(1.0 / 60.0);
    }
  }
  void Save(const PixelImage& image, const std::string& what) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("crosswise_keyboard_" + std::to_string(GetParam()) + "_" + what + ".png");
    std::string error;
    EXPECT_TRUE(image.SavePng(path, &error)) << error;
  }

  KeyboardInputEvent onKeyPressed;
  LanguageVariable language{scheduler, {.key = "language", .defaultValue = SystemLanguage::English}};
  KeyboardView* keyboard = nullptr;
};

TEST_P(KeyboardViewDrawingTest, DrawsWhiteKeysWithDarkLettersAndTheStripAboveAHeldKey) {
  const float width = static_cast<float>(GetParam());
  const RectF board = keyboard->GetNode().WorldRect();
  EXPECT_FLOAT_EQ(board.w, width);
  EXPECT_FLOAT_EQ(board.h, KeyboardView::HeightFor(width));
  EXPECT_FLOAT_EQ(board.Bottom(), static_cast<float>(kHeight));
  EXPECT_LE(board.h, 0.3f * 960.0f) << "leaves most of a phone screen to the board";

  PixelImage image = Draw();
  Save(image, "english");
  const RectF q = keyboard->FindCharacterKey("Q")->GetNode().FindChild("Face")->WorldRect();
  EXPECT_GE(q.x, board.x);
  // Four pixels in from the left edge at half height lies on the bare face of the key, clear of
  // the letter in the middle.
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(q.x + 4), static_cast<int>(q.Center().y)), Color::White(), 3));
  // The inset of a fifth of the key's height keeps the borders out of the count, so what differs
  // from white has to come from the letter.
  EXPECT_GT(test::CountDiffering(image, Color::White(), q.Inset(q.h * 0.2f), 80), 20) << "the letter is drawn";
  const RectF back = keyboard->FindKey("Back")->GetNode().FindChild("Face")->WorldRect();
  EXPECT_LE(back.Right(), board.Right());
  // The face colour of Back is taken from the picture itself, so this check holds whatever colour
  // that key has.
  EXPECT_GT(test::CountDiffering(image, image.At(static_cast<int>(back.x + 4), static_cast<int>(back.Center().y)),
                                 back.Inset(back.h * 0.2f), 80),
            20)
      << "the backspace glyph is drawn";

  // A short press shows the letter's preview above the key.
  auto* g = keyboard->FindCharacterKey("G");
  scene->Input().Down(0, g->GetNode().WorldRect().Center());
  Step(0.1);
  ASSERT_TRUE(g->KeyUpView()->IsShown());
  Save(Draw(), "pressed_g");
  scene->Input().Up(0, g->GetNode().WorldRect().Center());

  // French: hold E (first half of its row) until its accents open; they run to the right.
  language.SetValue(SystemLanguage::French);
  // The change of language gets some frames to reach the keys before a key is looked up by its
  // letter.
  Step(0.1);
  auto* e = keyboard->FindCharacterKey("E");
  ASSERT_NE(e, nullptr);
  scene->Input().Down(0, e->GetNode().WorldRect().Center());
  Step(0.6);
  ASSERT_TRUE(e->KeyUpView()->IsShowingAll());
  image = Draw();
  Save(image, "french_held_e");
  const auto entries = e->KeyUpView()->ShownKeyViews();
  // E itself and four variants. As the strip runs to the right, the main letter is the front entry
  // and the last one is nearest the board's edge.
  ASSERT_EQ(entries.size(), 5u);
  const RectF main = entries.front()->GetNode().WorldRect();
  EXPECT_LT(main.Bottom(), e->GetNode().WorldRect().y + 1.0f) << "above the key";
  EXPECT_LE(entries.back()->GetNode().WorldRect().Right(), board.Right());
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(main.x + 8), static_cast<int>(main.Center().y)),
                         Color::Rgb(0x2F6FE4), 3))
      << "the main letter is highlighted";
  // Ends the hold before the language changes, so that the German picture shows the keyboard
  // without an open strip.
  scene->Input().Up(0, e->GetNode().WorldRect().Center());

  language.SetValue(SystemLanguage::German);
  Step(0.1);
  Save(Draw(), "german");
}

// Another palette recolours the panel, every key and the variants a held key has shown already
// (the strip keeps its entries for the next hold).
TEST_P(KeyboardViewDrawingTest, ALookChosenLaterRecoloursKeysAndTheVariantsShownBefore) {
  language.SetValue(SystemLanguage::French);
  Step(0.1);
  auto* e = keyboard->FindCharacterKey("E");
  ASSERT_NE(e, nullptr);
  scene->Input().Down(0, e->GetNode().WorldRect().Center());
  Step(0.6);
  ASSERT_TRUE(e->KeyUpView()->IsShowingAll());
  scene->Input().Up(0, e->GetNode().WorldRect().Center());
  Step(0.1);

  const KeyboardLook dark = PaletteFor(PaletteId::Dark).keyboard;
  keyboard->SetLook(dark);
  PixelImage image = Draw();
  Save(image, "dark");
  const RectF q = keyboard->FindCharacterKey("Q")->GetNode().FindChild("Face")->WorldRect();
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(q.x + 4), static_cast<int>(q.Center().y)), dark.keyFace, 3));
  const RectF board = keyboard->GetNode().WorldRect();
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(board.x + 1), static_cast<int>(board.Bottom() - 2)), dark.panel, 3));

  scene->Input().Down(0, e->GetNode().WorldRect().Center());
  Step(0.6);
  const auto entries = e->KeyUpView()->ShownKeyViews();
  ASSERT_EQ(entries.size(), 5u);
  // The main letter is highlighted (light on the accent), the others light on the dark bubble.
  for (std::size_t i = 1; i < entries.size(); ++i)
    EXPECT_EQ(entries[i]->GetNode().GetComponentInChildren<Text>()->GetColor(), dark.ink) << i;
  scene->Input().Up(0, e->GetNode().WorldRect().Center());
}

INSTANTIATE_TEST_SUITE_P(Widths, KeyboardViewDrawingTest, ::testing::Values(540, 900));

}  // namespace
}  // namespace cw
