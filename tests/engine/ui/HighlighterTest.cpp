// The highlighter: what it lifts above the dimmed layer and gives back, and where taps go.
#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Highlighter.h"
#include "engine/ui/Image.h"

namespace cw {
namespace {

// Sets two nodes with different sorting under a full-screen overlay that holds the highlighter.
// Plain has a button and no sorting order of its own, while Sorted has order 4, so giving back can
// be checked both ways: an override removed and an old number restored.
class HighlighterTest : public test::SceneFixture {
 protected:
  HighlighterTest() {
    Node& plain = Place(scene.Root(), "Plain", {100, 100, 200, 80});
    plain.AddComponent<Image>(Color::White());
    button = &plain.AddComponent<Button>();
    button->onClick.Subscribe(this, [this] { ++buttonTaps; });
    sorted = &Place(scene.Root(), "Sorted", {100, 300, 200, 80});
    sorted->AddComponent<Image>(Color::White());
    sorted->SetSortingOrder(4);
    Node& overlay = scene.Root().CreateChild("Overlay");
    overlay.Stretch();
    // With 10 given here, lifted nodes are expected at 11, one above.
    highlighter = &overlay.AddComponent<Highlighter>(tweens, 10);
  }
  void Tap(PointF at) {
    scene.Input().Down(0, at);
    scene.Input().Up(0, at);
  }

  Button* button = nullptr;
  Node* sorted = nullptr;
  Highlighter* highlighter = nullptr;
  int buttonTaps = 0;
  int dimTaps = 0;
};

TEST_F(HighlighterTest, HighlightedNodesDrawAboveTheLayerAndGetTheirOwnOrderBack) {
  Node& plain = button->GetNode();
  highlighter->Highlight({.objects = {&plain, sorted}});
  EXPECT_TRUE(highlighter->Layer()->ActiveSelf());
  EXPECT_EQ(plain.SortingOrder(), 11);
  EXPECT_EQ(sorted->SortingOrder(), 11);
  // A second highlight first gives back what the first lifted.
  highlighter->Highlight({.objects = {sorted}});
  // Plain is missing from the second list, so it must lose its override even though no Deactivate
  // came between.
  EXPECT_FALSE(plain.OverridesSorting());
  highlighter->Deactivate();
  EXPECT_FALSE(highlighter->Layer()->ActiveSelf());
  EXPECT_FALSE(plain.OverridesSorting());
  EXPECT_EQ(sorted->SortingOrder(), 4);
}

TEST_F(HighlighterTest, TapsGoToTheHighlightedObjectOrTheLayerAsAsked) {
  struct Case {
    const char* name;
    bool touchReceiver;
    bool dimTakesTouches;
    int buttonTapsOnObject, dimTapsOnObject;  // a tap on the highlighted button
    int buttonTapsElsewhere, dimTapsElsewhere;  // a tap on the dimmed area over the other node
  } cases[] = {
      {"a touch receiver", true, true, 1, 0, 0, 1},
      {"no touch receiver: the layer's", false, true, 0, 1, 0, 1},
      {"a layer that lets taps through", true, false, 1, 0, 0, 0},
  };
  // Each case taps the middle of Plain at (200, 140), then the middle of Sorted at (200, 340),
  // which is not highlighted here and so lies under the dimmed layer. The counters are cleared
  // before each tap, so the expected numbers are for that tap alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buttonTaps = dimTaps = 0;
    highlighter->Highlight({.objects = {&button->GetNode()}, .onDimmedTap = [this] { ++dimTaps; },
                            .addTouchReceiver = c.touchReceiver, .instant = true,
                            .dimReceivesTouches = c.dimTakesTouches});
    Step();
    Tap({200, 140});
    EXPECT_EQ(buttonTaps, c.buttonTapsOnObject);
    EXPECT_EQ(dimTaps, c.dimTapsOnObject);
    buttonTaps = dimTaps = 0;
    Tap({200, 340});
    EXPECT_EQ(buttonTaps, c.buttonTapsElsewhere);
    EXPECT_EQ(dimTaps, c.dimTapsElsewhere);
    // Ends this case's highlight, so the next case starts from the normal state and the tap after
    // the loop finds none.
    highlighter->Deactivate();
  }
  Tap({200, 140});
  // The count was cleared before the last case's second tap, which leaves it at 0, so 1 comes from
  // this tap alone.
  EXPECT_EQ(buttonTaps, 1) << "no highlight: taps as usual";
}

}  // namespace
}  // namespace cw
