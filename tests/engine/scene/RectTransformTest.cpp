#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/scene/Node.h"

namespace cw {

inline std::ostream& operator<<(std::ostream& os, const RectF& r) {
  return os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

bool Near(const RectF& a, const RectF& b, float tolerance = 0.01f) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance && std::abs(a.w - b.w) < tolerance &&
         std::abs(a.h - b.h) < tolerance;
}

// A 400 x 300 canvas-sized root with its pivot at the top left, as a Scene sets up its root.
void SetUpRoot(Node& root) {
  root.SetAnchors({0, 0}, {0, 0});
  root.SetPivot({0, 0});
  root.SetAnchoredPosition({0, 0});
  root.SetSizeDelta({400, 300});
}

struct RectCase {
  const char* name;
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  Vec2 sizeDelta;
  Vec2 position;
  RectF expected;
};

TEST(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  const RectCase cases[] = {
      {"centred by default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 125, 100, 50}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {10, 5, 40, 20}},
      {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {350, 275, 40, 20}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 380, 260}},
      {"stretched across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {0, 10, 400, 30}},
      {"partial anchors", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {0, 0}, {100, 140, 200, 20}},
      {"pivot off centre moves the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 50}, {0, 0}, {100, 150, 100, 50}},
  };
  for (const RectCase& c : cases) {
    Node root("Root");
    SetUpRoot(root);
    Node& child = root.CreateChild(c.name);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.position);
    EXPECT_TRUE(Near(child.WorldRect(), c.expected)) << c.name << ": " << child.WorldRect();
    EXPECT_TRUE(Near(child.LocalRect(), c.expected)) << c.name << ": the parent sits at the canvas origin";
  }
}

TEST(RectTransformTest, OffsetsStretchAndSetRectAgreeWithTheFields) {
  Node root("Root");
  SetUpRoot(root);
  Node& panel = root.CreateChild("Panel");
  panel.Stretch(10, 20, 30, 40);
  EXPECT_TRUE(Near(panel.WorldRect(), {10, 20, 360, 240})) << panel.WorldRect();
  EXPECT_EQ(panel.OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(panel.OffsetMax(), (Vec2{-30, -40}));

  Node& tile = panel.CreateChild("Tile");
  tile.SetRect({5, 6, 30, 30});  // from the panel's top left, whatever the pivot
  EXPECT_TRUE(Near(tile.WorldRect(), {15, 26, 30, 30})) << tile.WorldRect();
  tile.SetSize({50, 10});
  EXPECT_EQ(tile.Size(), (SizeF{50, 10}));
  // Setting the size of a stretched node keeps its anchors and changes only the size delta.
  panel.SetSize({100, 100});
  EXPECT_EQ(panel.AnchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(panel.Size(), (SizeF{100, 100}));
}

TEST(RectTransformTest, ScaleAndRotationTurnAboutThePivotDownTheTree) {
  Node root("Root");
  SetUpRoot(root);
  Node& parent = root.CreateChild("Parent");
  parent.SetSizeDelta({100, 100});  // centred: 150..250 x 100..200
  Node& child = parent.CreateChild("Child");
  child.SetAnchors({0, 0}, {0, 0});
  child.SetPivot({0, 0});
  child.SetSizeDelta({20, 10});  // at the parent's top-left corner

  parent.SetLocalScale(2.0f);
  // The parent grows about its centre (200, 150); the child's corner moves out with it.
  EXPECT_TRUE(Near(child.WorldRect(), {100, 50, 40, 20})) << child.WorldRect();

  parent.SetLocalScale(1.0f);
  parent.SetLocalRotation(90.0f);
  // A quarter turn clockwise about (200, 150): the corner (150, 100) goes to (250, 100), and the
  // child's width now points down.
  EXPECT_TRUE(Near(child.WorldRect(), {240, 100, 10, 20})) << child.WorldRect();
  const PointF corner = child.LocalToWorld({0, 0});
  EXPECT_NEAR(corner.x, 250.0f, 0.01f);
  EXPECT_NEAR(corner.y, 100.0f, 0.01f);
  const std::optional<PointF> back = child.WorldToLocal({245, 105});
  ASSERT_TRUE(back.has_value());
  EXPECT_NEAR(back->x, 5.0f, 0.01f);
  EXPECT_NEAR(back->y, 5.0f, 0.01f);

  parent.SetLocalScale(Vec2{0.0f, 1.0f});
  EXPECT_FALSE(child.WorldToLocal({245, 105}).has_value());
}

TEST(RectTransformTest, ChangesAboveReachEveryCachedDescendant) {
  Node root("Root");
  SetUpRoot(root);
  Node& a = root.CreateChild("A");
  a.Stretch();
  Node& b = a.CreateChild("B");
  b.Stretch(10, 10, 10, 10);
  Node& c = b.CreateChild("C");
  c.SetAnchors({1, 1}, {1, 1});
  c.SetPivot({1, 1});
  c.SetSizeDelta({20, 20});
  EXPECT_TRUE(Near(c.WorldRect(), {370, 270, 20, 20})) << c.WorldRect();

  // Resize the root: everything stretched below follows, down to the corner-anchored child.
  root.SetSizeDelta({200, 100});
  EXPECT_TRUE(Near(c.WorldRect(), {170, 70, 20, 20})) << c.WorldRect();
  // Query the middle first, then move the top again: the deepest node must not keep a stale answer.
  EXPECT_TRUE(Near(b.WorldRect(), {10, 10, 180, 80})) << b.WorldRect();
  root.SetAnchoredPosition({5, 5});
  EXPECT_TRUE(Near(c.WorldRect(), {175, 75, 20, 20})) << c.WorldRect();

  // Re-parenting places the node against its new parent.
  Node other("Other");
  SetUpRoot(other);
  other.SetAnchoredPosition({1000, 0});
  std::unique_ptr<Node> moved = b.DetachChild(c);
  Node& placed = other.AddChild(std::move(moved));
  EXPECT_TRUE(Near(placed.WorldRect(), {1380, 280, 20, 20})) << placed.WorldRect();
}

TEST(RectTransformTest, WorldPositionMovesThePivotToACanvasPoint) {
  Node root("Root");
  SetUpRoot(root);
  Node& parent = root.CreateChild("Parent");
  parent.SetLocalScale(2.0f);
  Node& tile = parent.CreateChild("Tile");
  tile.SetWorldPosition({30, 40});
  const PointF at = tile.WorldPosition();
  EXPECT_NEAR(at.x, 30.0f, 0.01f);
  EXPECT_NEAR(at.y, 40.0f, 0.01f);
}

TEST(RectTransformTest, SiblingOrderAlphaAndSortingOrder) {
  Node root("Root");
  SetUpRoot(root);
  Node& a = root.CreateChild("A");
  Node& b = root.CreateChild("B");
  Node& c = root.CreateChild("C");
  c.SetAsFirstSibling();
  EXPECT_EQ(&root.Child(0), &c);
  a.SetAsLastSibling();
  EXPECT_EQ(&root.Child(2), &a);
  b.SetSiblingIndex(99);  // past the end: last
  EXPECT_EQ(root.Child(0).Name() + root.Child(1).Name() + root.Child(2).Name(), "CAB");

  Node& inner = a.CreateChild("Inner");
  a.SetAlpha(0.5f);
  inner.SetAlpha(0.4f);
  EXPECT_FLOAT_EQ(inner.WorldAlpha(), 0.2f);
  inner.SetAlpha(3.0f);  // clamped
  EXPECT_FLOAT_EQ(inner.Alpha(), 1.0f);

  EXPECT_EQ(inner.SortingOrder(), 0);
  a.SetSortingOrder(11);
  EXPECT_EQ(inner.SortingOrder(), 11);  // inherited
  inner.SetSortingOrder(0);             // its own 0 wins over the parent's
  EXPECT_EQ(inner.SortingOrder(), 0);
  inner.ResetSortingOrder();
  EXPECT_EQ(inner.SortingOrder(), 11);
}

}  // namespace
}  // namespace cw
