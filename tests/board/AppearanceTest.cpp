#include "board/Appearance.h"

#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "board/ScreenLook.h"
#include "board/UI_ScreenPalette.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Scene.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {
namespace {

using Cell = std::pair<int, int>;

constexpr PaletteId kPalettes[] = {PaletteId::Normal, PaletteId::Dark, PaletteId::ColourBlind};

TEST(AppearanceTest, ContrastRatioIsTheOneOfTheGuidelines) {
  EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Color::Rgb(0x777777), Color::Rgb(0x777777)), 1.0, 1e-9);
  // Known pairs: #767676 is the lightest grey that passes 4.5:1 on white, #777777 just fails.
  EXPECT_GE(ContrastRatio(Color::Rgb(0x767676), Color::White()), 4.5);
  EXPECT_LT(ContrastRatio(Color::Rgb(0x777777), Color::White()), 4.5);
  // A veil of white at a quarter over black is a dark grey, not white.
  EXPECT_EQ(Over(Color::Rgba(0xFFFFFF40), Color::Black()), Color::Rgb(0x404040));
}

TEST(AppearanceTest, EveryTextOfTheGameScreenIsReadableInEveryPalette) {
  for (PaletteId id : kPalettes) {
    const auto pairs = TextPairs(PaletteFor(id));
    EXPECT_GE(pairs.size(), 18u);
    for (const TextOnBackground& pair : pairs)
      EXPECT_GE(ContrastRatio(pair.text, pair.background), 4.5) << NameOf(id) << ": " << pair.what;
  }
}

// Colour-blind players tell the states apart by lightness as well as hue: the cursor, the current
// word and the other squares are clear steps apart, and a wrong letter is lighter than a right one.
TEST(AppearanceTest, TheColourBlindStatesDifferInLightness) {
  const TileLook& t = PaletteFor(PaletteId::ColourBlind).tiles;
  EXPECT_TRUE(t.shapeCues);
  EXPECT_GE(ContrastRatio(t.selectedColor, t.highlightedColor), 3.0);
  EXPECT_GE(ContrastRatio(t.highlightedColor, t.activeColor), 1.4);
  EXPECT_GE(ContrastRatio(t.selectedColor, t.activeColor), 3.0);
  EXPECT_GE(ContrastRatio(t.wrongTextColor, t.regularTextColor), 1.5);
  EXPECT_GE(ContrastRatio(t.selectedWrongTextColor, t.selectedRegularTextColor), 1.5);
  EXPECT_FALSE(PaletteFor(PaletteId::Normal).tiles.shapeCues);
  EXPECT_FALSE(PaletteFor(PaletteId::Dark).tiles.shapeCues);
}

TEST(AppearanceTest, StoredNamesReadBackAndUnknownOnesAreNormal) {
  for (PaletteId id : kPalettes) EXPECT_EQ(PaletteFromName(NameOf(id)), id);
  for (TextSize size : {TextSize::Small, TextSize::Normal, TextSize::Large, TextSize::Larger})
    EXPECT_EQ(TextSizeFromName(NameOf(size)), size);
  for (const char* junk : {"", "Dark", "purple", "normal "}) {
    EXPECT_EQ(PaletteFromName(junk), PaletteId::Normal) << junk;
    EXPECT_EQ(TextSizeFromName(junk), TextSize::Normal) << junk;
  }
  EXPECT_LT(TextScale(TextSize::Small), TextScale(TextSize::Normal));
  EXPECT_LT(TextScale(TextSize::Large), TextScale(TextSize::Larger));
}

// 1 Across CAT, 1 Down CUP, 2 Down TIN, 3 Across PEN.
const std::vector<std::string> kCat = {"CAT", "U.I", "PEN"};

class TileCuesTest : public test::BoardFixture {
 protected:
  TileView& View(int x, int y) { return *board.GetTileView(At(x, y)); }
  void Apply(PaletteId id) {
    for (TileView* view : views) view->SetLook(PaletteFor(id).tiles);
    Step();
  }
};

// In the colour-blind palette each state has its own shape: a frame round the cursor, a bar under
// the rest of the current word, a slash over a wrong letter and a star on a special word; the
// other palettes draw none, and switching back takes them away.
TEST_F(TileCuesTest, ColourBlindPaletteMarksEachStateWithAShape) {
  Load(kCat);
  Select(0, 0, WordDirection::Across);
  At(1, 0).SetLetterInput("X");  // wrong
  At(2, 0).SetLetterInput("T");  // right
  At(0, 2).SetIsSpecial(true);
  seeWrong.SetValue(true);
  Apply(PaletteId::ColourBlind);
  auto shown = [](Image& cue) { return cue.GetNode().ActiveSelf(); };
  EXPECT_TRUE(shown(View(0, 0).Frame()));
  EXPECT_FALSE(shown(View(0, 0).WordBar()));
  EXPECT_TRUE(shown(View(1, 0).WordBar()));
  EXPECT_TRUE(shown(View(2, 0).WordBar()));
  EXPECT_FALSE(shown(View(1, 0).Frame()));
  EXPECT_FALSE(shown(View(0, 1).WordBar()));
  EXPECT_TRUE(shown(View(1, 0).WrongMark()));
  EXPECT_FALSE(shown(View(2, 0).WrongMark()));
  EXPECT_FALSE(shown(View(0, 1).WrongMark()));  // empty: nothing to judge
  EXPECT_TRUE(shown(View(0, 2).SpecialMark()));
  EXPECT_FALSE(shown(View(0, 1).SpecialMark()));
  const TileLook& cb = PaletteFor(PaletteId::ColourBlind).tiles;
  EXPECT_EQ(View(0, 0).Background().GetColor(), cb.selectedColor);
  EXPECT_EQ(View(1, 0).LetterText().GetColor(), cb.wrongTextColor);

  // The cues follow the cursor to another word.
  Select(0, 1, WordDirection::Down);
  Step();
  EXPECT_FALSE(shown(View(0, 0).Frame()));
  EXPECT_TRUE(shown(View(0, 0).WordBar()));
  EXPECT_TRUE(shown(View(0, 1).Frame()));
  EXPECT_FALSE(shown(View(1, 0).WordBar()));

  Apply(PaletteId::Dark);
  for (Cell cell : {Cell{0, 0}, Cell{0, 1}, Cell{1, 0}, Cell{0, 2}}) {
    TileView& view = View(cell.first, cell.second);
    EXPECT_FALSE(shown(view.Frame()) || shown(view.WordBar()) || shown(view.WrongMark()) || shown(view.SpecialMark()));
  }
  EXPECT_EQ(View(1, 0).LetterText().GetColor(), PaletteFor(PaletteId::Dark).tiles.wrongTextColor);
  EXPECT_EQ(View(2, 2).Background().GetColor(), PaletteFor(PaletteId::Dark).tiles.activeColor);
  EXPECT_TRUE(View(0, 2).Highlight().GetNode().ActiveSelf());  // the rim stays in every palette
}


// A popup built in the normal look: its white card and row turn dark with their inks, a green
// button and its white text keep their colours, a white icon keeps its tint; going back to the
// normal palette restores every colour, also of parts built or recoloured while dark.
TEST(AppearanceTest, ScreensBuiltInTheNormalLookFollowThePalette) {
  FrameScheduler scheduler;
  TweenManager tweens;
  StringVariable palette(scheduler, {.key = "palette", .defaultValue = "normal"});
  Scene scene(tweens, scheduler);
  Node& content = scene.Root().CreateChild("Content");
  Image& card = content.CreateChild("Card").AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 20.0f);
  Node& row = card.GetNode().CreateChild("Row");
  Image& rowFill = row.AddComponent<Image>(look::kRowFill);
  Text& muted = row.CreateChild("Label").AddComponent<Text>("9 x 9", TextStyle{}, look::kMutedInk);
  Text& title = card.GetNode().CreateChild("Title").AddComponent<Text>("Wildlife", TextStyle{}, look::kInk);
  Node& button = card.GetNode().CreateChild("Button");
  Image& green = button.AddComponent<Image>(look::kGreen);
  Text& label = button.CreateChild("Label").AddComponent<Text>("Next", TextStyle{}, Color::White());
  Image& icon = card.GetNode().CreateChild("Icon").AddComponent<Image>(std::string("lock"));
  Image& veil = content.CreateChild("Veil").AddComponent<Image>(Color::Rgba(0xFFFFFF55));
  Image& close = card.GetNode().CreateChild("Close").AddComponent<Image>(std::string("close"));
  auto& painter = content.AddComponent<UI_ScreenPalette>(palette);

  scene.UpdateLayout();
  EXPECT_EQ(card.GetColor(), Color::White());
  EXPECT_EQ(title.GetColor(), look::kInk);

  const GamePalette& dark = PaletteFor(PaletteId::Dark);
  auto show = [&](const char* name) {
    palette.SetValue(name);
    scheduler.Step(0.0);
    scene.UpdateLayout();
  };
  show("dark");
  EXPECT_EQ(painter.Shown(), PaletteId::Dark);
  EXPECT_EQ(card.GetColor(), dark.cardFill);
  EXPECT_NE(rowFill.GetColor(), look::kRowFill);
  EXPECT_EQ(title.GetColor(), dark.cardText);
  EXPECT_EQ(muted.GetColor(), dark.cardMutedText);
  EXPECT_GE(ContrastRatio(muted.GetColor(), rowFill.GetColor()), 4.5);
  EXPECT_EQ(green.GetColor(), look::kGreen);
  EXPECT_EQ(label.GetColor(), Color::White());
  EXPECT_EQ(icon.GetColor(), Color::White());
  EXPECT_EQ(veil.GetColor(), Color::Rgba(0xFFFFFF55));
  // An icon drawn in the ink is swapped for its light twin on the dark card.
  EXPECT_EQ(close.Sprite(), "close_light");

  // While dark, the screen recolours its title and builds another row.
  title.SetColor(look::kAccent);
  Text& later = row.CreateChild("Later").AddComponent<Text>("0/10", TextStyle{}, look::kInk);
  scene.UpdateLayout();
  EXPECT_EQ(title.GetColor(), dark.cardAccentText);
  EXPECT_EQ(later.GetColor(), dark.cardText);

  show("colour_blind");
  EXPECT_EQ(card.GetColor(), Color::White());
  EXPECT_EQ(rowFill.GetColor(), look::kRowFill);
  EXPECT_EQ(title.GetColor(), look::kAccent);
  EXPECT_EQ(later.GetColor(), look::kInk);
  EXPECT_EQ(muted.GetColor(), look::kMutedInk);
  EXPECT_EQ(close.Sprite(), "close");
}

}  // namespace
}  // namespace cw
