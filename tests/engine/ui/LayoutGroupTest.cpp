/*
 * Checks where layout groups put their children by building small trees, running layout and
 * comparing the resulting world rects as text. The two table tests make a fresh group for each
 * case and destroy it afterwards. Other tests keep one tree and change it between layout passes,
 * to see that a change deep down or in a sibling reaches the rest. Rects are current only after a
 * layout pass, so each check follows UpdateLayout() or Draw(). The text test needs a drawing
 * fixture, since its widths come from the renderer's text layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneTestSupport.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

// Turns a list into one string, so a single comparison covers count, order and values, and a
// failure prints both lists in full. Values are rounded to whole numbers with halves going away
// from zero, so 17.5 reads 18 and differences below a pixel can go unnoticed. An empty list gives
// an empty string.
std::string Describe(const std::vector<RectF>& rects) {
  std::string out;
  for (const RectF& r : rects) {
    out += "{" + std::to_string(static_cast<int>(std::lround(r.x))) + "," +
           std::to_string(static_cast<int>(std::lround(r.y))) + "," +
           std::to_string(static_cast<int>(std::lround(r.w))) + "," +
           std::to_string(static_cast<int>(std::lround(r.h))) + "} ";
  }
  return out;
}

class LayoutGroupTest : public test::SceneFixture {
 protected:
  // A 300 x 100 group at the canvas origin with children of the given sizes and layout elements.
  Node& Group(SizeF size = {300, 100}) {
    // With the group at the origin, the children's world rects equal their positions inside it, so
    // expected values need no offset.
    Node& group = Place(scene.Root(), "Group", {0, 0, size.width, size.height});
    return group;
  }
  // The element settings are used only when withElement is true; otherwise they are dropped and
  // the child has just its own size. Names count from Child0, as the count is taken before the
  // child is added.
  static Node& Child(Node& group, SizeF size, LayoutElementSettings element = {}, bool withElement = false) {
    Node& child = group.CreateChild("Child" + std::to_string(group.ChildCount()));
    child.SetSizeDelta({size.width, size.height});
    if (withElement) child.AddComponent<LayoutElement>(element);
    return child;
  }
  std::vector<RectF> Rects(const Node& group) {
    // Without this pass the rects would be those from before the latest change.
    scene.UpdateLayout();
    std::vector<RectF> rects;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) rects.push_back(group.Child(i).WorldRect());
    return rects;
  }
};

// A value of -1 leaves that setting out: in the flexible case below, the third child has -1 and
// gets no share of the spare width.
LayoutElementSettings Preferred(float w, float h, float flexW = -1, float flexH = -1, float minW = -1) {
  LayoutElementSettings s;
  s.preferredWidth = w;
  s.preferredHeight = h;
  s.flexibleWidth = flexW;
  s.flexibleHeight = flexH;
  s.minWidth = minW;
  return s;
}

// One row or column in a 300 x 100 group. The expected rects stand in child order, and the name is
// printed when the case fails.
struct LinearCase {
  const char* name;
  bool vertical;
  LinearLayoutSettings settings;
  std::vector<LayoutElementSettings> elements;  // one child each, with a layout element
  std::vector<RectF> expected;
};

TEST_F(LayoutGroupTest, RowsAndColumnsPlaceAndSizeTheirChildren) {
  LinearLayoutSettings controlled;
  controlled.controlChildWidth = controlled.controlChildHeight = true;
  LinearLayoutSettings padded = controlled;
  padded.padding = {10, 5, 10, 5};
  // The second child starts after the left padding, the first child and the gap: 10 + 50 + 20 =
  // 80.
  padded.spacing = 20;
  LinearLayoutSettings expand = controlled;
  // Two children of 50 leave 200 of the 300, so each grows by 100 to 150.
  expand.forceExpandWidth = true;
  LinearLayoutSettings centred = controlled;
  // The two children form a block 100 wide that starts at (300 - 100) / 2 = 100. Vertically each
  // is centred by its own height: 30 for the one 40 tall, 40 for the one 20 tall.
  centred.alignment = ChildAlignment::MiddleCenter;
  LinearLayoutSettings column = controlled;
  column.spacing = 10;
  // Each child is aligned by its own width: 300 - 50 = 250 and 300 - 80 = 220.
  column.alignment = ChildAlignment::UpperRight;

  // In the flexible case the preferred widths add up to 150 and leave 150, which weights 1 and 2
  // split into 50 and 100, giving 100, 150 and an unchanged 50. In the squeezed case the children
  // want 400 and need at least 200; the room of 300 is halfway between, so each ends halfway
  // between 100 and 200, at 150.
  const LinearCase cases[] = {
      {"preferred sizes side by side",
       false,
       controlled,
       {Preferred(50, 40), Preferred(80, 30)},
       {{0, 0, 50, 40}, {50, 0, 80, 30}}},
      {"padding and spacing",
       false,
       padded,
       {Preferred(50, 40), Preferred(80, 30)},
       {{10, 5, 50, 40}, {80, 5, 80, 30}}},
      {"flexible children share what is left",
       false,
       controlled,
       {Preferred(50, 40, 1), Preferred(50, 40, 2), Preferred(50, 40)},
       {{0, 0, 100, 40}, {100, 0, 150, 40}, {250, 0, 50, 40}}},
      {"force expand gives everyone a share",
       false,
       expand,
       {Preferred(50, 40), Preferred(50, 40)},
       {{0, 0, 150, 40}, {150, 0, 150, 40}}},
      {"too little room squeezes towards the minimum",
       false,
       controlled,
       {Preferred(200, 40, -1, -1, 100), Preferred(200, 40, -1, -1, 100)},
       {{0, 0, 150, 40}, {150, 0, 150, 40}}},
      {"alignment centres the block",
       false,
       centred,
       {Preferred(50, 40), Preferred(50, 20)},
       {{100, 30, 50, 40}, {150, 40, 50, 20}}},
      {"a column, aligned right",
       true,
       column,
       {Preferred(50, 40), Preferred(80, 30)},
       {{250, 0, 50, 40}, {220, 50, 80, 30}}},
  };
  for (const LinearCase& c : cases) {
    Node& group = Group();
    if (c.vertical) {
      group.AddComponent<VerticalLayout>(c.settings);
    } else {
      group.AddComponent<HorizontalLayout>(c.settings);
    }
    // The children start at 10 x 10, a size no case expects, so a layout that fails to set their
    // size shows up.
    for (const LayoutElementSettings& e : c.elements) Child(group, {10, 10}, e, true);
    EXPECT_EQ(Describe(Rects(group)), Describe(c.expected)) << c.name;
    scene.Root().DestroyChild(group);
  }
}

TEST_F(LayoutGroupTest, ChildrenSizedByThemselvesKeepTheirSize) {
  Node& group = Group();
  LinearLayoutSettings settings;
  settings.spacing = 5;
  // The control flags stay off here, so the layout only moves the children. Each one sits on the
  // bottom edge by its own height: 100 - 20 = 80 and 100 - 50 = 50.
  settings.alignment = ChildAlignment::LowerLeft;
  group.AddComponent<HorizontalLayout>(settings);
  Child(group, {40, 20});
  Child(group, {60, 50});
  EXPECT_EQ(Describe(Rects(group)), Describe({{0, 80, 40, 20}, {45, 50, 60, 50}}));
}

TEST_F(LayoutGroupTest, HiddenAndIgnoredChildrenAreSkippedAndChangesLayOutAgain) {
  Node& group = Group();
  LinearLayoutSettings settings;
  settings.controlChildWidth = settings.controlChildHeight = true;
  auto& layout = group.AddComponent<HorizontalLayout>(settings);
  Node& a = Child(group, {}, Preferred(50, 40), true);
  Node& b = Child(group, {}, Preferred(50, 40), true);
  Node& c = Child(group, {}, Preferred(50, 40), true);
  scene.UpdateLayout();
  EXPECT_FALSE(layout.IsLayoutDirty());
  EXPECT_EQ(c.WorldRect().x, 100.0f);

  // Hiding marks the layout dirty at once, but the siblings move only with the next pass.
  b.SetActive(false);
  EXPECT_TRUE(layout.IsLayoutDirty());
  scene.UpdateLayout();
  EXPECT_EQ(c.WorldRect().x, 50.0f);
  b.SetActive(true);
  // The child is active again but ignored, so its 50 must still not count.
  b.GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  scene.UpdateLayout();
  EXPECT_EQ(c.WorldRect().x, 50.0f);

  a.GetComponent<LayoutElement>()->SetPreferredSize(70, 40);
  scene.UpdateLayout();
  // The middle child is still ignored, so the last one follows straight after the 70 of the first.
  EXPECT_EQ(c.WorldRect().x, 70.0f);
  c.SetAsFirstSibling();
  scene.UpdateLayout();
  EXPECT_EQ(c.WorldRect().x, 0.0f);
  EXPECT_EQ(a.WorldRect().x, 50.0f);
}

struct GridCase {
  const char* name;
  GridLayoutSettings settings;
  int children;
  std::vector<RectF> expected;
};

TEST_F(LayoutGroupTest, GridsFillCellsRowByRowOrColumnByColumn) {
  GridLayoutSettings columns;
  columns.cellSize = {40, 30};
  columns.spacing = {10, 5};
  columns.constraint = GridConstraint::FixedColumnCount;
  columns.constraintCount = 2;
  GridLayoutSettings flexible = columns;
  flexible.constraint = GridConstraint::Flexible;  // (300 + 10) / 50: six columns fit
  flexible.padding = {20, 0, 0, 0};                // ... five with padding
  GridLayoutSettings centred = columns;
  // Two columns and two rows make a block of 90 x 65, which starts at (300 - 90) / 2 = 105 and
  // (100 - 65) / 2 = 17.5.
  centred.alignment = ChildAlignment::MiddleCenter;
  GridLayoutSettings byColumn = columns;
  byColumn.constraint = GridConstraint::FixedRowCount;
  // Cells now run downwards: with two rows, the third child opens a second column at x = 40 + 10 =
  // 50.
  byColumn.startAxis = Axis::Vertical;
  GridLayoutSettings fromRight = columns;
  // The start corner changes the order inside the block, not the block's place: the first child
  // goes to x = 50, not to the group's right edge.
  fromRight.startCorner = GridCorner::UpperRight;

  const GridCase cases[] = {
      {"two columns", columns, 3, {{0, 0, 40, 30}, {50, 0, 40, 30}, {0, 35, 40, 30}}},
      {"as many columns as fit",
       flexible,
       6,
       {{20, 0, 40, 30}, {70, 0, 40, 30}, {120, 0, 40, 30}, {170, 0, 40, 30}, {220, 0, 40, 30}, {20, 35, 40, 30}}},
      {"centred block",
       centred,
       4,
       {{105, 17.5f, 40, 30}, {155, 17.5f, 40, 30}, {105, 52.5f, 40, 30}, {155, 52.5f, 40, 30}}},
      {"columns first", byColumn, 3, {{0, 0, 40, 30}, {0, 35, 40, 30}, {50, 0, 40, 30}}},
      {"from the right", fromRight, 3, {{50, 0, 40, 30}, {0, 0, 40, 30}, {50, 35, 40, 30}}},
  };
  for (const GridCase& c : cases) {
    Node& group = Group();
    group.AddComponent<GridLayout>(c.settings);
    for (int i = 0; i < c.children; ++i) Child(group, {5, 5});
    EXPECT_EQ(Describe(Rects(group)), Describe(c.expected)) << c.name;
    scene.Root().DestroyChild(group);
  }
}

TEST_F(LayoutGroupTest, AGroupCanGrowToItsContentAndNestedGroupsFollow) {
  Node& list = Group({300, 10});
  LinearLayoutSettings settings;
  settings.spacing = 10;
  settings.padding = Padding::All(5);
  settings.controlChildWidth = settings.controlChildHeight = true;
  settings.forceExpandWidth = true;
  VerticalLayout& column = list.AddComponent<VerticalLayout>(settings);
  // Only the height follows the content; the width of 300 stays and is shared out by the column.
  column.SetFitToContent(false, true);
  Child(list, {}, Preferred(0, 40), true);
  // The row has no layout element, so the 70 it asks for comes from its own layout and the cell
  // inside. It is stretched to 300 - 10 = 290, while the cell keeps its 60 because the row does
  // not expand its children.
  Node& row = Child(list, {});
  LinearLayoutSettings rowSettings;
  rowSettings.controlChildWidth = rowSettings.controlChildHeight = true;
  row.AddComponent<HorizontalLayout>(rowSettings);
  Node& cell = Child(row, {}, Preferred(60, 70), true);
  scene.UpdateLayout();
  EXPECT_EQ(list.Size().height, 5 + 40 + 10 + 70 + 5.0f);
  EXPECT_EQ(Describe({row.WorldRect(), cell.WorldRect()}), Describe({{5, 55, 290, 70}, {5, 55, 60, 70}}));

  cell.GetComponent<LayoutElement>()->SetPreferredSize(60, 100);  // two levels down
  scene.UpdateLayout();
  EXPECT_EQ(list.Size().height, 5 + 40 + 10 + 100 + 5.0f);
}

class TextLayoutGroupTest : public test::DrawingFixture {
 protected:
  TextLayoutGroupTest() : DrawingFixture(400, 200) {}
};

TEST_F(TextLayoutGroupTest, TextsAskForTheSpaceTheirWordsTake) {
  Node& row = Place(Root(), "Row", {0, 0, 400, 60});
  LinearLayoutSettings settings;
  settings.controlChildWidth = settings.controlChildHeight = true;
  row.AddComponent<HorizontalLayout>(settings);
  Node& label = row.CreateChild("Label");
  TextStyle style;
  style.fontSize = 30;
  Text& text = label.AddComponent<Text>("Hint", style);
  Node& after = row.CreateChild("After");
  after.AddComponent<LayoutElement>(Preferred(20, 20));

  Draw();  // the renderer hands the scene its text layout
  const float narrow = label.Size().width;
  EXPECT_GT(narrow, 40.0f);
  // No spacing is set, so the second child starts exactly where the measured text ends.
  EXPECT_EQ(after.WorldRect().x, narrow);
  text.SetText("Hint and more");
  Draw();
  EXPECT_GT(label.Size().width, narrow * 2.0f);
  EXPECT_EQ(after.WorldRect().x, label.Size().width);
}

}  // namespace
}  // namespace cw
