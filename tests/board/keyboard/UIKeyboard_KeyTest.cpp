/*
 * Drives the small test keyboard with pointer presses and stepped time, and checks what it types
 * and what its strips show. A press shows a preview of the main letter. If the key has variants
 * and the press lasts, the strip opens, all keys stop taking input, and the finger picks an entry.
 * Lifting sends the choice through onKeyPressed, which the fixture records, and that same event
 * closes the strip and frees the keys. Language changes are followed by a step before the keys are
 * checked.
 */
#include <gtest/gtest.h>

#include "board/keyboard/KeyboardTestSupport.h"

namespace cw {
namespace {

using Typed = std::vector<std::pair<KeyboardKeyType, std::string>>;
using Strings = std::vector<std::string>;

class UIKeyboard_KeyTest : public test::KeyboardFixture {};

TEST_F(UIKeyboard_KeyTest, KeysShowTheLanguagesLettersInUpperCaseAndHideWithoutAny) {
  EXPECT_EQ(Key("K1").MainKey(), "Q");
  EXPECT_EQ(Key("K2").Keys, (Strings{"E", "É", "È"})) << "configured in lower case";
  EXPECT_EQ(Strip("K2").Keys, Key("K2").Keys);
  EXPECT_FALSE(Key("K4").GetNode().ActiveSelf()) << "no English characters";
  EXPECT_EQ(keyboard->FindCharacterKey("Ü"), nullptr);
  // Taken while three letter keys show. With keys of equal width, the third of three sits one key
  // to the right of the middle, but the third of four only half a key, so K3 has to move left in
  // German.
  const float k3English = KeyCentre("K3").x;

  language.SetValue(SystemLanguage::German);
  Step();
  EXPECT_TRUE(Key("K4").GetNode().ActiveSelf());
  EXPECT_EQ(keyboard->FindCharacterKey("Ü"), &Key("K4"));
  EXPECT_EQ(Key("K2").Keys, (Strings{"E"}));
  EXPECT_EQ(Key("K3").Keys, (Strings{"O", "Ö"}));
  EXPECT_LT(KeyCentre("K3").x, k3English) << "the row centres again on its four keys";
  const RectF board = keyboard->GetNode().WorldRect();
  const RectF last = Key("K4").GetNode().WorldRect();
  EXPECT_LE(last.Right(), board.Right());

  // There is no falling back to another language: the letter keys all hide. Back stays because it
  // does not depend on characters.
  language.SetValue(SystemLanguage::Spanish);  // a language no key has
  Step();
  for (const char* name : {"K1", "K2", "K3", "K4"}) EXPECT_FALSE(Key(name).GetNode().ActiveSelf()) << name;
  EXPECT_TRUE(keyboard->FindKey("Back")->GetNode().ActiveSelf());
}

TEST_F(UIKeyboard_KeyTest, TapsTypeTheMainLetterAndBackTypesBack) {
  PointerInput& input = scene.Input();
  input.Down(0, KeyCentre("K2"));
  EXPECT_TRUE(Strip("K2").IsShown()) << "the preview shows while pressed";
  EXPECT_TRUE(Key("K2").IsHeld());
  input.Up(0, KeyCentre("K2"));
  EXPECT_FALSE(Strip("K2").IsShown());
  EXPECT_FALSE(Key("K2").IsHeld());

  input.Down(0, KeyCentre("Back"));
  input.Up(0, KeyCentre("Back"));
  // Back is reported with an empty string, so a listener has to tell it apart by its type and not
  // by its text.
  EXPECT_EQ(typed, (Typed{{KeyboardKeyType::Character, "E"}, {KeyboardKeyType::Back, ""}}));
}

// How long the finger stays, and where it goes before it is lifted.
struct HoldCase {
  const char* name;
  double holdSeconds;
  std::vector<const char*> slideTo;  // entries of the strip, in turn
  bool opens;
  const char* typed;
};

class UIKeyboard_KeyHoldTest : public test::KeyboardFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(UIKeyboard_KeyHoldTest, ReleaseTypesTheMainLetterOrTheChosenVariant) {
  const HoldCase& c = GetParam();
  PointerInput& input = scene.Input();
  input.Down(0, KeyCentre("K2"));
  StepFor(c.holdSeconds);
  EXPECT_EQ(Strip("K2").IsShowingAll(), c.opens);
  EXPECT_EQ(allShown, c.opens ? 1 : 0);
  // Without any slides the finger is lifted where it went down, which gives the main letter in
  // both the short and the long case.
  PointF release = KeyCentre("K2");
  for (const char* letter : c.slideTo) {
    // The position is looked up among the entries shown at that moment, so cases that slide must
    // hold long enough to open the strip. With several slides the last entry decides: over È and
    // then É types É.
    release = EntryCentre("K2", letter);
    input.Move(0, release);
  }
  input.Up(0, release);
  EXPECT_EQ(Letters(), (Strings{c.typed}));
  EXPECT_FALSE(Strip("K2").IsShown());
  // After the 0.3 second press this brings the total to 1.3 seconds, well past the opening delay,
  // so an opening left pending would show up in allShown.
  StepFor(1.0);
  EXPECT_EQ(allShown, c.opens ? 1 : 0) << "releasing cancels the pending opening";
  EXPECT_EQ(Letters().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, UIKeyboard_KeyHoldTest,
    ::testing::Values(HoldCase{"BeforeTheStripOpens", 0.3, {}, false, "E"},
                      HoldCase{"OpenWithoutMoving", 0.6, {}, true, "E"},
                      HoldCase{"OpenAndSlideToAVariant", 0.6, {"È"}, true, "È"},
                      HoldCase{"OpenSlideOverAndBack", 0.6, {"È", "É"}, true, "É"},
                      HoldCase{"OpenSlideOffAndBackToTheMainLetter", 0.6, {"È", "E"}, true, "E"}),
    [](const auto& param) { return std::string(param.param.name); });

// With no variants there is nothing to open, so even two seconds leave just the preview, whose
// single entry cannot be picked.
TEST_F(UIKeyboard_KeyTest, AKeyWithOneLetterOnlyEverShowsItsPreview) {
  PointerInput& input = scene.Input();
  input.Down(0, KeyCentre("K1"));
  StepFor(2.0);
  EXPECT_TRUE(Strip("K1").IsShown());
  EXPECT_FALSE(Strip("K1").IsShowingAll());
  ASSERT_EQ(Strip("K1").ShownKeyViews().size(), 1u);
  EXPECT_EQ(Strip("K1").ShownKeyViews()[0]->Key(), "Q");
  EXPECT_FALSE(Strip("K1").ShownKeyViews()[0]->IsInteractable());
  EXPECT_EQ(allShown, 0);
  input.Up(0, KeyCentre("K1"));
  EXPECT_EQ(Letters(), (Strings{"Q"}));
}

TEST_F(UIKeyboard_KeyTest, AFingerSlidingAcrossKeysTypesTheKeyItIsLiftedFrom) {
  PointerInput& input = scene.Input();
  input.Down(0, KeyCentre("K1"));
  input.Move(0, KeyCentre("K2"));
  EXPECT_FALSE(Strip("K1").IsShown());
  EXPECT_FALSE(Key("K1").IsHeld());
  EXPECT_TRUE(Strip("K2").IsShown());
  // The press itself is handed over to K2 although the finger went down on K1, which is why
  // lifting later reaches the key under the finger.
  EXPECT_EQ(input.PressedNode(0), &Key("K2").GetNode());
  input.Move(0, KeyCentre("K3"));
  input.Up(0, KeyCentre("K3"));
  EXPECT_EQ(Letters(), (Strings{"O"}));

  // Slid off the keys onto the panel: lifting there types nothing.
  input.Down(0, KeyCentre("K1"));
  const RectF panel = keyboard->GetNode().WorldRect();
  // Two units inside the bottom left corner, which is still on the panel but not on a key.
  input.Move(0, {panel.x + 2.0f, panel.Bottom() - 2.0f});
  EXPECT_FALSE(Strip("K1").IsShown());
  input.Up(0, {panel.x + 2.0f, panel.Bottom() - 2.0f});
  EXPECT_EQ(Letters(), (Strings{"O"}));

  // Sliding onto a key that is still waiting for its strip moves the wait with the finger.
  input.Down(0, KeyCentre("K2"));
  // Together the two waits make 0.6 seconds, enough to open K2 had the finger stayed. K3 has only
  // "O" in English and cannot open a strip itself, so allShown staying at 0 speaks for K2.
  StepFor(0.4);
  input.Move(0, KeyCentre("K3"));
  StepFor(0.2);
  EXPECT_EQ(allShown, 0) << "K2's opening was cancelled";
  EXPECT_TRUE(Strip("K3").IsShown());
  input.Up(0, KeyCentre("K3"));
}

TEST_F(UIKeyboard_KeyTest, AnOpenStripStopsEveryKeyUntilAKeyEvent) {
  // K3 has a second letter, Ö, only in German, so the strip could not open in English.
  language.SetValue(SystemLanguage::German);
  Step();
  PointerInput& input = scene.Input();
  input.Down(0, KeyCentre("K3"));
  StepFor(0.6);
  ASSERT_TRUE(Strip("K3").IsShowingAll());
  // The held key and Back are blocked too, not just the neighbours.
  for (UIKeyboard_Key* key : keyboard->Keys()) EXPECT_FALSE(key->Interactable) << key->GetNode().Name();

  // Over another key the finger still holds the variant; lifting there types it.
  input.Move(0, EntryCentre("K3", "Ö"));
  // K1 is blocked, so it shows no preview and does not take over the press. The entry chosen last
  // stays selected though the finger has left the strip.
  input.Move(0, KeyCentre("K1"));
  EXPECT_FALSE(Strip("K1").IsShown());
  input.Up(0, KeyCentre("K1"));
  EXPECT_EQ(Letters(), (Strings{"Ö"}));
  EXPECT_FALSE(Strip("K3").IsShown());
  for (UIKeyboard_Key* key : keyboard->Keys()) EXPECT_TRUE(key->Interactable) << key->GetNode().Name();

  // A key event from elsewhere (the desktop keyboard) closes an open strip too.
  input.Down(0, KeyCentre("K3"));
  StepFor(0.6);
  ASSERT_TRUE(Strip("K3").IsShowingAll());
  // Goes through the same event the keys use, so the fixture records the "X" as well and it
  // appears in the letters expected below.
  onKeyPressed.Invoke(KeyboardKeyType::Character, "X");
  EXPECT_FALSE(Strip("K3").IsShown());
  EXPECT_TRUE(Key("K3").Interactable);
  input.Up(0, KeyCentre("K3"));
  EXPECT_EQ(Letters(), (Strings{"Ö", "X"})) << "the press was the strip's: lifting types nothing more";
}

TEST_F(UIKeyboard_KeyTest, StripsGrowTowardsTheMiddleWithTheMainLetterAboveTheKey) {
  language.SetValue(SystemLanguage::German);
  Step();
  PointerInput& input = scene.Input();
  // A row of four: K3 is in its second half, so its variants run to the left.
  input.Down(0, KeyCentre("K3"));
  StepFor(0.6);
  // Shown entries are ordered from left to right. A strip growing to the left therefore has its
  // main letter at the back, and one growing to the right has it at the front.
  const auto left = Strip("K3").ShownKeyViews();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left.back()->Key(), "O");
  EXPECT_TRUE(left.back()->IsSelected());
  EXPECT_NEAR(Centre(left.back()->GetNode()).x, KeyCentre("K3").x, 1.0f);
  EXPECT_EQ(left.front()->Key(), "Ö");
  input.Up(0, KeyCentre("K3"));

  language.SetValue(SystemLanguage::English);
  Step();
  input.Down(0, KeyCentre("K2"));
  StepFor(0.6);
  const auto entries = Strip("K2").ShownKeyViews();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries.front()->Key(), "E") << "K2 is in the first half: variants to its right";
  EXPECT_NEAR(Centre(entries.front()->GetNode()).x, KeyCentre("K2").x, 1.0f);
  for (const auto* entry : entries) EXPECT_EQ(entry->IsSelected(), entry->Key() == "E");
  input.Up(0, KeyCentre("K2"));

  // Opening again reuses the entries.
  const std::size_t made = Strip("K2").KeyViews().size();
  input.Down(0, KeyCentre("K2"));
  StepFor(0.6);
  input.Up(0, KeyCentre("K2"));
  EXPECT_EQ(Strip("K2").KeyViews().size(), made);
}

TEST_F(UIKeyboard_KeyTest, DeactivatedKeysNeitherListenNorOpen) {
  PointerInput& input = scene.Input();
  input.Down(0, KeyCentre("K2"));
  // Deactivated in the middle of a press, with the opening still pending. The second that follows
  // is longer than the delay, so a timer left running would open the strip.
  keyboard->Deactivated();
  StepFor(1.0);
  EXPECT_EQ(allShown, 0);
  EXPECT_FALSE(Strip("K2").IsShown());
  input.Up(0, KeyCentre("K2"));
  language.SetValue(SystemLanguage::German);
  Step();
  EXPECT_FALSE(Key("K4").GetNode().ActiveSelf()) << "no longer follows the language";
  // No step follows, so the keys must read the current language during activation itself and not
  // wait for the next change.
  keyboard->Activated();
  EXPECT_TRUE(Key("K4").GetNode().ActiveSelf()) << "catches up on activation";
}

TEST_F(UIKeyboard_KeyTest, ResizingLaysTheKeysOutAgainAndTheyStillType) {
  const float narrow = Key("K1").GetNode().WorldRect().w;
  keyboard->SetWidth(900.0f);
  const RectF board = keyboard->GetNode().WorldRect();
  EXPECT_FLOAT_EQ(board.w, 900.0f);
  EXPECT_FLOAT_EQ(board.h, KeyboardView::HeightFor(900.0f));
  EXPECT_GT(Key("K1").GetNode().WorldRect().w, narrow);
  EXPECT_LE(keyboard->FindKey("Back")->GetNode().WorldRect().Right(), board.Right());
  // The press uses K3's centre as it is after the resize, which shows that the area taking input
  // has moved along with the drawn key.
  scene.Input().Down(0, KeyCentre("K3"));
  scene.Input().Up(0, KeyCentre("K3"));
  EXPECT_EQ(Letters(), (Strings{"O"}));
}

}  // namespace
}  // namespace cw
