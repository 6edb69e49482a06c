/*
 * Drives a scene without drawing it, to check which node a point hits and which callbacks a press
 * leads to. Raycast and IsPointerOverUI answer for single points; Down, Move and Up go through the
 * scene's PointerInput, which remembers the pressed node of a pointer id between the calls.
 * Recorder components write what they hear into the test's journal, and comparing the whole
 * journal checks order and absence as well as presence. The last test covers the safe area and its
 * dependence on the canvas size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

// Records every pointer callback as "<name>:<what>".
class Recorder : public Component, public IPointerHandler {
 public:
  // Recorders of one test share the journal by reference, so callbacks on different nodes fall
  // into one common order.
  Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void OnPointerDown(const PointerEventData&) override { _journal.push_back(_name + ":down"); }
  void OnPointerUp(const PointerEventData&) override { _journal.push_back(_name + ":up"); }
  void OnPointerClick(const PointerEventData&) override { _journal.push_back(_name + ":click"); }
  void OnPointerExit(const PointerEventData&) override { _journal.push_back(_name + ":exit"); }
  void OnPointerEnter(const PointerEventData&) override { _journal.push_back(_name + ":enter"); }

 private:
  std::vector<std::string>& _journal;
  std::string _name;
};

using Journal = std::vector<std::string>;

class SceneTest : public test::SceneFixture {};

TEST_F(SceneTest, RaycastFindsTheTopmostActiveTarget) {
  Node& back = Place(scene.Root(), "Back", {0, 0, 540, 960});
  back.AddComponent<Image>(Color::Black()).SetRaycastTarget(false);  // a backdrop lets taps through
  Node& panel = Place(scene.Root(), "Panel", {100, 100, 200, 200});
  panel.AddComponent<Image>(Color::White());
  // The button covers 150..190 on the canvas, so (160, 160) lies in both it and the panel;
  // switching the button off uncovers the panel there.
  Node& button = Place(panel, "Button", {50, 50, 40, 40});
  button.AddComponent<Image>(Color::White());
  Node& label = Place(button, "Label", {0, 0, 40, 40});
  label.AddComponent<Text>("Go");  // texts are not targets

  EXPECT_EQ(scene.Raycast({10, 10}), nullptr);
  EXPECT_EQ(scene.Raycast({120, 120}), &panel);
  EXPECT_EQ(scene.Raycast({160, 160}), &button);
  button.SetActive(false);
  EXPECT_EQ(scene.Raycast({160, 160}), &panel);
  button.SetActive(true);

  // A sorting order puts a target on top whatever the tree order.
  Node& overlay = Place(scene.Root(), "Overlay", {150, 150, 20, 20});
  overlay.AddComponent<Image>(Color::White());
  overlay.SetAsFirstSibling();
  // As first sibling with the default order, the overlay lies below the panel's whole subtree, so
  // the button still wins.
  EXPECT_EQ(scene.Raycast({160, 160}), &button);
  overlay.SetSortingOrder(5);
  EXPECT_EQ(scene.Raycast({160, 160}), &overlay);
}

TEST_F(SceneTest, HitAreasReachBeyondTheirVisualsButNotBeyondAClip) {
  Node& icon = Place(scene.Root(), "Icon", {100, 100, 20, 20});
  icon.AddComponent<Image>(Color::White()).SetRaycastTarget(false);
  // The icon covers 100..120, and 15 more on each side makes 85..135: x = 90 hits and x = 84 just
  // misses.
  icon.AddComponent<HitArea>(true, 15.0f);
  EXPECT_EQ(scene.Raycast({90, 90}), &icon);
  EXPECT_EQ(scene.Raycast({84, 90}), nullptr);

  Node& viewport = Place(scene.Root(), "Viewport", {300, 300, 100, 100});
  viewport.SetClipsChildren(true);
  // The row runs from y = 380 to 440 but the viewport ends at 400, so 410 misses although it lies
  // in the row.
  Node& row = Place(viewport, "Row", {0, 80, 100, 60});  // half of it scrolled out of view
  row.AddComponent<Image>(Color::White());
  EXPECT_EQ(scene.Raycast({350, 390}), &row);
  EXPECT_EQ(scene.Raycast({350, 410}), nullptr) << "hidden by the viewport";

  // A turned node is hit in its own shape.
  Node& turned = Place(scene.Root(), "Turned", {400, 100, 100, 20});
  turned.SetPivot({0.5f, 0.5f});
  turned.SetRect({400, 100, 100, 20});
  turned.AddComponent<Image>(Color::White());
  // The bar of 400..500 by 100..120 turns about its centre (450, 110) and then stands at 440..460
  // by 60..160. (450, 150) lies only in the turned shape and (490, 110) only in the unturned one.
  turned.SetLocalRotation(90.0f);
  EXPECT_EQ(scene.Raycast({450, 150}), &turned);
  EXPECT_EQ(scene.Raycast({490, 110}), nullptr);
}

TEST_F(SceneTest, TilesAreHitButAreNotInterfaceElements) {
  Node& tile = Place(scene.Root(), "Tile", {100, 100, 50, 50});
  // With false, the area takes raycast hits but does not count for IsPointerOverUI, so a caller
  // can tell a tap on the board from one on the interface.
  tile.AddComponent<HitArea>(false);
  EXPECT_EQ(scene.Raycast({120, 120}), &tile);
  EXPECT_FALSE(scene.IsPointerOverUI({120, 120}));

  Node& popup = Place(scene.Root(), "Popup", {0, 0, 540, 960});
  popup.AddComponent<Image>(Color::Rgba(0x00000080));
  EXPECT_TRUE(scene.IsPointerOverUI({120, 120}));
  EXPECT_EQ(scene.Raycast({120, 120}), &popup) << "a popup above the board takes the tap";
}

TEST_F(SceneTest, PressesClickOnlyWhenReleasedOverTheSameNode) {
  Journal journal;
  Node& a = Place(scene.Root(), "A", {0, 0, 100, 100});
  a.AddComponent<Image>(Color::White());
  a.AddComponent<Recorder>(journal, "a");
  Node& b = Place(scene.Root(), "B", {200, 0, 100, 100});
  b.AddComponent<Image>(Color::White());
  b.AddComponent<Recorder>(journal, "b");
  Node& child = Place(a, "Child", {10, 10, 20, 20});  // no handler: the press goes up to A
  child.AddComponent<Image>(Color::White());

  PointerInput& input = scene.Input();
  input.Down(0, {20, 20});
  input.Up(0, {25, 25});
  EXPECT_EQ(journal, (Journal{"a:down", "a:up", "a:click"}));

  journal.clear();
  input.Down(0, {50, 50});
  input.Move(0, {250, 50});  // over B now
  input.Move(0, {60, 50});   // back
  input.Move(0, {250, 50});
  // The pointer ends over B, so A, as the pressed node, still gets its up but no click.
  input.Up(0, {250, 50});
  EXPECT_EQ(journal, (Journal{"a:down", "a:exit", "a:enter", "a:exit", "a:up"})) << "B hears nothing";

  journal.clear();
  EXPECT_FALSE(input.Move(0, {50, 50})) << "no press, no move";
  // A press that hits nothing belongs to no node, so lifting the pointer over A gives it neither
  // up nor click.
  input.Down(0, {150, 150});  // nothing there
  input.Up(0, {50, 50});
  EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, WithoutMultiTouchOnlyTheFirstPointerCounts) {
  Journal journal;
  Node& a = Place(scene.Root(), "A", {0, 0, 100, 100});
  a.AddComponent<Image>(Color::White());
  a.AddComponent<Recorder>(journal, "a");
  Node& b = Place(scene.Root(), "B", {200, 0, 100, 100});
  b.AddComponent<Image>(Color::White());
  b.AddComponent<Recorder>(journal, "b");
  PointerInput& input = scene.Input();
  ASSERT_FALSE(input.MultiTouch());

  input.Down(1, {50, 50});
  // Refused while pointer 1 is pressed, and its Up is ignored as well, so B stays silent and
  // pointer 1 still gets its click.
  EXPECT_FALSE(input.Down(2, {250, 50}));
  input.Up(2, {250, 50});
  input.Up(1, {50, 50});
  EXPECT_EQ(journal, (Journal{"a:down", "a:up", "a:click"}));

  journal.clear();
  input.SetMultiTouch(true);
  input.Down(1, {50, 50});
  input.Down(2, {250, 50});
  input.Up(2, {250, 50});
  EXPECT_EQ(input.PressCount(), 1u);
  input.SetMultiTouch(false);  // the second finger would be cancelled; the first one stays
  input.Up(1, {50, 50});
  EXPECT_EQ(journal, (Journal{"a:down", "b:down", "b:up", "b:click", "a:up", "a:click"}));
}

// Keys of an on-screen keyboard: a finger slides from key to key, and the key it is lifted from
// is the one pressed.
class SlidingRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  bool takeOver = false;
  void OnPointerEnter(const PointerEventData& data) override {
    Recorder::OnPointerEnter(data);
    // Runs inside the Move that caused the enter, so the pressed node changes in the middle of
    // that call. From then on this node gets the exit and the up in place of the node first
    // pressed.
    if (takeOver) GetNode().GetScene()->Input().SetPressedNode(data.pointerId, &GetNode());
  }
  [[nodiscard]] bool HearsSlidingPresses() const override { return true; }
};

TEST_F(SceneTest, HandlersThatAskHearSlidingPressesAndMayTakeThemOver) {
  Journal journal;
  Node& a = Place(scene.Root(), "A", {0, 0, 100, 100});
  a.AddComponent<Image>(Color::White());
  a.AddComponent<Recorder>(journal, "a");
  Node& b = Place(scene.Root(), "B", {200, 0, 100, 100});
  b.AddComponent<Image>(Color::White());
  auto& slider = b.AddComponent<SlidingRecorder>(journal, "b");
  PointerInput& input = scene.Input();
  EXPECT_FALSE(input.LastPointerEventData().has_value());

  // Sliding over B does not hand the press over: A stays the pressed node, so coming back and
  // lifting there still clicks. B hears enter and exit because its HearsSlidingPresses returns
  // true.
  input.Down(0, {50, 50});
  input.Move(0, {250, 50});
  input.Move(0, {260, 50});  // still over B: no second enter
  input.Move(0, {50, 50});
  input.Up(0, {50, 50});
  EXPECT_EQ(journal, (Journal{"a:down", "a:exit", "b:enter", "b:exit", "a:enter", "a:up", "a:click"}));

  journal.clear();
  slider.takeOver = true;
  input.Down(0, {50, 50});
  input.Move(0, {250, 60});
  EXPECT_EQ(input.PressedNode(0), &b);
  ASSERT_TRUE(input.LastPointerEventData().has_value());
  EXPECT_EQ(input.LastPointerEventData()->position, (PointF{250, 60}));
  input.Move(0, {50, 50});   // B hears its exit as the pressed node now; A hears nothing
  // Lifted over A while B holds the press: B gets the up, but no click, since the pointer is no
  // longer over it.
  input.Up(0, {50, 50});
  EXPECT_EQ(journal, (Journal{"a:down", "a:exit", "b:enter", "b:exit", "b:up"}));

  journal.clear();
  input.Down(0, {250, 50});
  EXPECT_TRUE(input.SetPressedNode(0, nullptr));
  input.Up(0, {250, 50});
  EXPECT_EQ(journal, (Journal{"b:down"})) << "a press handed to nobody ends quietly";
  EXPECT_FALSE(input.SetPressedNode(0, &a)) << "no press";
}

TEST_F(SceneTest, DestroyingAPressedNodeEndsThePressQuietly) {
  Journal journal;
  Node& a = Place(scene.Root(), "A", {0, 0, 100, 100});
  a.AddComponent<Image>(Color::White());
  a.AddComponent<Recorder>(journal, "a");
  scene.Input().Down(0, {50, 50});
  EXPECT_EQ(scene.Input().PressedNode(0), &a);
  scene.Root().DestroyChild(a);
  // The input has to let go of the node when it is destroyed, or the Up below would reach for a
  // Recorder that is gone.
  EXPECT_EQ(scene.Input().PressedNode(0), nullptr);
  scene.Input().Up(0, {50, 50});
  EXPECT_EQ(journal, (Journal{"a:down"}));
}

TEST_F(SceneTest, SafeAreaTellsOnlyOfChangesAndCanvasResizes) {
  int changes = 0;
  scene.GetSafeArea().onChanged.Subscribe(&changes, [&] { ++changes; });
  scene.GetSafeArea().SetInsets({0, 44, 0, 34});
  scene.GetSafeArea().SetInsets({0, 44, 0, 34});
  EXPECT_EQ(changes, 1);
  // The insets run left, top, right, bottom: 960 - 44 - 34 leaves a height of 882, starting at y =
  // 44.
  EXPECT_EQ(scene.SafeRect(), (RectF{0, 44, 540, 882}));
  scene.GetSafeArea().SetInsets({-5, 0, 0, 0});  // negative counts as none
  EXPECT_EQ(scene.GetSafeArea().Insets().left, 0.0f);
  scene.SetCanvasSize({540, 1170});
  // The three changes are the first insets, their return to zero and the new canvas size. The last
  // one counts although the insets stay the same.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(scene.Root().Size(), (SizeF{540, 1170}));
}

}  // namespace
}  // namespace cw
