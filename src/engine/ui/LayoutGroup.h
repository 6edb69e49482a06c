#pragma once
// Layout groups: components that place (and optionally size) the active children of their node.
//
// HorizontalLayout and VerticalLayout put the children in a row or a column with padding and
// spacing; when they control a child's size they give it its preferred size (from its layout
// element or its text), squeezed towards its minimum when space is short and grown by its
// flexible share when there is room over. GridLayout puts the children in cells of one size,
// row by row or column by column, with a fixed column or row count or as many as fit. Left-over
// space is distributed by the child alignment. Children with a LayoutElement set to ignore the
// layout, and inactive children, are skipped.
//
// Groups lay out lazily: adding, removing, moving or resizing children, changing a child's
// layout element or text, or resizing the group marks it, and the scene lays out marked groups
// before it draws. A group may also size its own node to what its children need (a list inside
// a scroll area grows with its items). Children are anchored at the group's top-left corner.
// Owned by their node.

#include <optional>
#include <vector>

#include "engine/render/RectF.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayoutController.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutElementSource.h"

namespace cw {

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct Padding {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  static constexpr Padding All(float p) { return {p, p, p, p}; }
};

// What a child asks for along an axis, with its layout element applied; zero when the child
// says nothing (no layout element, no text, no layout group).
[[nodiscard]] LayoutSizes MeasureChild(const Node& child, Axis axis);
// Whether a layout group passes over this child.
[[nodiscard]] bool IgnoredByLayout(const Node& child);

class LayoutGroup : public Component, public ILayoutController, public ILayoutElementSource {
 public:
  // Lays out when marked or resized; returns whether it did.
  bool UpdateLayout() override;
  // Lays out now.
  void Apply();
  void MarkLayoutDirty();
  [[nodiscard]] bool IsLayoutDirty() const { return _dirty; }

  // Sizes the group's own node to the preferred size of its content along these axes.
  void SetFitToContent(bool width, bool height);

 protected:
  LayoutGroup() = default;

  void OnChildrenChanged() override { MarkLayoutDirty(); }
  void OnEnable() override;
  void OnDisable() override;

  // Places `children` in a rectangle of `size` (the node's).
  virtual void Arrange(const std::vector<Node*>& children, SizeF size) = 0;

  [[nodiscard]] std::vector<Node*> LayoutChildren() const;
  // Places a child along one axis: `position` from the group's top-left corner, and the size
  // when the group controls it.
  static void SetChildAlongAxis(Node& child, Axis axis, float position, std::optional<float> size);
  // Where content `required` long (padding not included) starts along the axis, by the alignment.
  [[nodiscard]] float StartOffset(Axis axis, float required, SizeF size) const;
  [[nodiscard]] float PaddingSum(Axis axis) const {
    return axis == Axis::Horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom;
  }
  [[nodiscard]] float AlignmentOn(Axis axis) const;

  Padding _padding;
  ChildAlignment _alignment = ChildAlignment::UpperLeft;

 private:
  bool _dirty = true;
  bool _applying = false;
  bool _fitWidth = false;
  bool _fitHeight = false;
  std::optional<SizeF> _lastSize;
};

struct LinearLayoutSettings {
  Padding padding;
  float spacing = 0.0f;
  ChildAlignment alignment = ChildAlignment::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  // Children take a share of the room left over even without a flexible size of their own.
  bool forceExpandWidth = false;
  bool forceExpandHeight = false;
};

class LinearLayout : public LayoutGroup {
 public:
  [[nodiscard]] const LinearLayoutSettings& Settings() const { return _settings; }
  void SetSettings(const LinearLayoutSettings& settings);
  [[nodiscard]] LayoutSizes GetLayoutSizes(Axis axis) override;

 protected:
  LinearLayout(bool vertical, const LinearLayoutSettings& settings);
  void Arrange(const std::vector<Node*>& children, SizeF size) override;

 private:
  [[nodiscard]] LayoutSizes ChildSizes(const Node& child, Axis axis) const;
  [[nodiscard]] bool Controls(Axis axis) const;
  [[nodiscard]] bool Expands(Axis axis) const;
  [[nodiscard]] LayoutSizes Totals(const std::vector<Node*>& children, Axis axis) const;
  void ArrangeAxis(const std::vector<Node*>& children, Axis axis, SizeF size);

  bool _vertical;
  LinearLayoutSettings _settings;
};

class HorizontalLayout : public LinearLayout {
 public:
  explicit HorizontalLayout(const LinearLayoutSettings& settings = {}) : LinearLayout(false, settings) {}
};

class VerticalLayout : public LinearLayout {
 public:
  explicit VerticalLayout(const LinearLayoutSettings& settings = {}) : LinearLayout(true, settings) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

struct GridLayoutSettings {
  Padding padding;
  SizeF cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  // Horizontal fills rows first, vertical columns first.
  Axis startAxis = Axis::Horizontal;
  ChildAlignment alignment = ChildAlignment::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

class GridLayout : public LayoutGroup {
 public:
  explicit GridLayout(const GridLayoutSettings& settings = {});

  [[nodiscard]] const GridLayoutSettings& Settings() const { return _settings; }
  void SetSettings(const GridLayoutSettings& settings);
  [[nodiscard]] LayoutSizes GetLayoutSizes(Axis axis) override;

 protected:
  void Arrange(const std::vector<Node*>& children, SizeF size) override;

 private:
  // Columns that fit a width, for the flexible constraint.
  [[nodiscard]] int ColumnsThatFit(float width) const;

  GridLayoutSettings _settings;
};

}  // namespace cw
