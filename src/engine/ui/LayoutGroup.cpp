/*
 * Measures a node's children and writes their anchors, sizes and positions, in a line or in a
 * grid. A change marks the group; UpdateLayout then runs Apply, which fits the group's own node
 * first if asked and hands the children that take part to the subclass's Arrange. Fitting uses the
 * same GetLayoutSizes that a group above calls through MeasureChild, so nested groups measure
 * recursively. Both subclasses copy padding and alignment out of their settings into the base's
 * fields, because the shared helpers StartOffset, PaddingSum and AlignmentOn read them there.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutElement.h"

namespace cw {

namespace {

float Along(SizeF size, Axis axis) { return axis == Axis::Horizontal ? size.width : size.height; }

// Unlike std::clamp this allows min above max, and min wins: a child with minimum 120 in a group
// 100 long gets 120.
float ClampUnity(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace

// Takes the largest of each value over the enabled sources (a text preferring 40 beside a group
// preferring 60 gives 60). The first enabled LayoutElement is applied after the loop, so it
// overrides them wherever it stands among the components.
LayoutSizes MeasureChild(const Node& child, Axis axis) {
  LayoutSizes sizes;
  const LayoutElement* element = nullptr;
  for (std::size_t i = 0; i < child.ComponentCount(); ++i) {
    Component& component = child.ComponentAt(i);
    if (!component.IsActiveAndEnabled()) continue;
    if (auto* source = dynamic_cast<ILayoutElementSource*>(&component)) {
      const LayoutSizes measured = source->GetLayoutSizes(axis);
      sizes.min = std::max(sizes.min, measured.min);
      sizes.preferred = std::max(sizes.preferred, measured.preferred);
      sizes.flexible = std::max(sizes.flexible, measured.flexible);
    }
    if (!element) element = dynamic_cast<const LayoutElement*>(&component);
  }
  if (element) sizes = element->Apply(axis, sizes);
  // An element may set a minimum above the measured preferred size: minimum 100 over a text of 60
  // makes both 100. The layouts rely on preferred being no less than min.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

// A disabled LayoutElement does not take its child out, even with its ignore flag set.
bool IgnoredByLayout(const Node& child) {
  if (!child.ActiveSelf()) return true;
  const LayoutElement* element = child.GetComponent<LayoutElement>();
  return element && element->Enabled() && element->IgnoreLayout();
}

// ---- LayoutGroup ----

void LayoutGroup::OnEnable() {
  MarkLayoutDirty();
  GetNode().NotifyLayoutChanged();
}

// MeasureChild skips disabled components, so this node's measured size may differ from now on.
void LayoutGroup::OnDisable() { GetNode().NotifyLayoutChanged(); }

void LayoutGroup::MarkLayoutDirty() {
  // Apply resizes the node and moves its children, which can call back here; without this check a
  // layout would mark the node and notify the groups above again.
  if (_applying) return;
  _dirty = true;
  if (Node* node = AttachedNode()) {
    node->MarkDirty();
    // What this group needs may have changed with its children: a group above lays out again.
    node->NotifyLayoutChanged();
  }
}

void LayoutGroup::SetFitToContent(bool width, bool height) {
  _fitWidth = width;
  _fitHeight = height;
  MarkLayoutDirty();
}

bool LayoutGroup::UpdateLayout() {
  // _lastSize is empty until the first Apply, and holds the size after fitting, so a group that
  // fitted itself from 100 to 240 does not count as resized on the next call.
  if (!_dirty && _lastSize && *_lastSize == GetNode().Size()) return false;
  Apply();
  return true;
}

void LayoutGroup::Apply() {
  Node& node = GetNode();
  _applying = true;
  if (_fitWidth || _fitHeight) {
    SizeF size = node.Size();
    // Width first: a grid's height depends on how many columns the width holds.
    if (_fitWidth) {
      size.width = GetLayoutSizes(Axis::Horizontal).preferred;
      // The width has to be on the node before the height is measured, since GridLayout reads it
      // back from there.
      node.SetSize(size);
    }
    if (_fitHeight) {
      size.height = GetLayoutSizes(Axis::Vertical).preferred;
      node.SetSize(size);
    }
  }
  Arrange(LayoutChildren(), node.Size());
  _lastSize = node.Size();
  _dirty = false;
  _applying = false;
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
  std::vector<Node*> children;
  const Node& node = GetNode();
  children.reserve(node.ChildCount());
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!IgnoredByLayout(child)) children.push_back(&child);
  }
  return children;
}

// Both anchors go to the parent's near edge on this axis, so the size delta is the child's length
// and the anchored position is where its pivot lies: position 10, size 80 and pivot 0.5 give 50.
// The other axis is written back as it was, so a full placement takes two calls.
void LayoutGroup::SetChildAlongAxis(Node& child, Axis axis, float position, std::optional<float> size) {
  Vec2 anchorMin = child.AnchorMin();
  Vec2 anchorMax = child.AnchorMax();
  Vec2 sizeDelta = child.SizeDelta();
  Vec2 anchored = child.AnchoredPosition();
  const Vec2 pivot = child.Pivot();
  if (axis == Axis::Horizontal) {
    anchorMin.x = anchorMax.x = 0.0f;
    if (size) sizeDelta.x = *size;
    anchored.x = position + sizeDelta.x * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = 0.0f;
    if (size) sizeDelta.y = *size;
    anchored.y = position + sizeDelta.y * pivot.y;
  }
  child.SetAnchors(anchorMin, anchorMax);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

// Depends on the order of ChildAlignment, three columns in each of three rows: MiddleRight is 5,
// so 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::AlignmentOn(Axis axis) const {
  const int index = static_cast<int>(_alignment);
  return axis == Axis::Horizontal ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

// In 300 with padding 10 on both sides, centred content of 200 leaves 80 and starts at 10 + 40 =
// 50. The surplus may be negative: content of 320 starts at -10 and overflows both ends equally.
float LayoutGroup::StartOffset(Axis axis, float required, SizeF size) const {
  const float surplus = Along(size, axis) - (required + PaddingSum(axis));
  const float start = axis == Axis::Horizontal ? _padding.left : _padding.top;
  return start + surplus * AlignmentOn(axis);
}

// ---- LinearLayout ----

LinearLayout::LinearLayout(bool vertical, const LinearLayoutSettings& settings) : _vertical(vertical) {
  _settings = settings;
  _padding = settings.padding;
  _alignment = settings.alignment;
}

void LinearLayout::SetSettings(const LinearLayoutSettings& settings) {
  _settings = settings;
  _padding = settings.padding;
  _alignment = settings.alignment;
  MarkLayoutDirty();
}

bool LinearLayout::Controls(Axis axis) const {
  return axis == Axis::Horizontal ? _settings.controlChildWidth : _settings.controlChildHeight;
}

bool LinearLayout::Expands(Axis axis) const {
  return axis == Axis::Horizontal ? _settings.forceExpandWidth : _settings.forceExpandHeight;
}

// Min and preferred are equal for a child the group does not control, so shortage never shrinks
// its slot.
LayoutSizes LinearLayout::ChildSizes(const Node& child, Axis axis) const {
  LayoutSizes sizes;
  if (Controls(axis)) {
    sizes = MeasureChild(child, axis);
  } else {
    // A child sized by itself keeps its size; only its place is the group's.
    sizes.min = sizes.preferred = Along(child.Size(), axis);
  }
  // Expansion is a floor, not an addition: a child with flexible 3 keeps 3, one with 0 gets 1.
  if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

// Sums the children along the layout's own direction and takes the largest across it. Two children
// of 50 and 70 with spacing 10 and padding 5 on both sides need 140 in a row, but 80 in a column's
// width.
LayoutSizes LinearLayout::Totals(const std::vector<Node*>& children, Axis axis) const {
  const bool mainAxis = _vertical == (axis == Axis::Vertical);
  LayoutSizes total;
  for (const Node* child : children) {
    const LayoutSizes sizes = ChildSizes(*child, axis);
    if (mainAxis) {
      total.min += sizes.min;
      total.preferred += sizes.preferred;
      total.flexible += sizes.flexible;
    } else {
      total.min = std::max(total.min, sizes.min);
      total.preferred = std::max(total.preferred, sizes.preferred);
      total.flexible = std::max(total.flexible, sizes.flexible);
    }
  }
  // The size is unsigned, so taking 1 from an empty list would wrap round to a huge gap count.
  if (mainAxis && children.size() > 1) {
    const float gaps = _settings.spacing * static_cast<float>(children.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += PaddingSum(axis);
  total.preferred += PaddingSum(axis);
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

LayoutSizes LinearLayout::GetLayoutSizes(Axis axis) { return Totals(LayoutChildren(), axis); }

// Widths are written before heights are measured, so a controlled child whose height follows from
// its width, such as a flexible grid, answers for its new width.
void LinearLayout::Arrange(const std::vector<Node*>& children, SizeF size) {
  ArrangeAxis(children, Axis::Horizontal, size);
  ArrangeAxis(children, Axis::Vertical, size);
}

void LinearLayout::ArrangeAxis(const std::vector<Node*>& children, Axis axis, SizeF size) {
  const float length = Along(size, axis);
  const bool control = Controls(axis);
  const float alignment = AlignmentOn(axis);
  const bool mainAxis = _vertical == (axis == Axis::Vertical);
  if (!mainAxis) {
    const float inner = length - PaddingSum(axis);
    for (Node* child : children) {
      const LayoutSizes sizes = ChildSizes(*child, axis);
      // With 180 inside the padding, a child of minimum 50 and preferred 100 takes 100, or all 180
      // when it is flexible.
      const float required = ClampUnity(inner, sizes.min, sizes.flexible > 0.0f ? length : sizes.preferred);
      const float start = StartOffset(axis, required, size);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its size and is aligned inside its slot: 40 in a centred slot of 100
        // moves by 30.
        const float offset = (required - Along(child->Size(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offset, std::nullopt);
      }
    }
    return;
  }
  const LayoutSizes total = Totals(children, axis);
  float position = axis == Axis::Horizontal ? _padding.left : _padding.top;
  float perFlexible = 0.0f;
  const float surplus = length - total.preferred;
  // Room left over either moves the whole line by the alignment or, if a child is flexible, is
  // shared by weight: 100 over between weights 1 and 3 gives 25 and 75.
  if (surplus > 0.0f) {
    if (total.flexible == 0.0f) {
      // StartOffset adds the padding itself, so it is taken out of the total here.
      position = StartOffset(axis, total.preferred - PaddingSum(axis), size);
    } else {
      perFlexible = surplus / total.flexible;
    }
  }
  // How far children get from minimum to preferred: totals of 100 and 200 in a length of 150 give
  // 0.5, so a child of 40 to 80 gets 60. Below the total minimum it stays 0 and the line overflows
  // its end. Equal totals are left out to avoid dividing by zero.
  float squeeze = 0.0f;
  if (total.min != total.preferred)
    squeeze = std::clamp((length - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (Node* child : children) {
    const LayoutSizes sizes = ChildSizes(*child, axis);
    float childSize = sizes.min + (sizes.preferred - sizes.min) * squeeze;
    childSize += sizes.flexible * perFlexible;
    if (control) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      const float offset = (childSize - Along(child->Size(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, position + offset, std::nullopt);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child still takes up
    // its whole share.
    position += childSize + _settings.spacing;
  }
}

// ---- GridLayout ----

GridLayout::GridLayout(const GridLayoutSettings& settings) : _settings(settings) {
  _padding = settings.padding;
  _alignment = settings.alignment;
}

void GridLayout::SetSettings(const GridLayoutSettings& settings) {
  _settings = settings;
  _padding = settings.padding;
  _alignment = settings.alignment;
  MarkLayoutDirty();
}

// n cells have n - 1 gaps, so one spacing is added before dividing: width 320 with cells of 100
// and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column that fits
// exactly.
int GridLayout::ColumnsThatFit(float width) const {
  const float step = _settings.cellSize.width + _settings.spacing.x;
  if (step <= 0.0f) return 1;
  return std::max(
      1, static_cast<int>(std::floor((width - PaddingSum(Axis::Horizontal) + _settings.spacing.x + 0.001f) / step)));
}

// Sizes come from the cell size and child count alone; children are not measured, and an empty
// grid still asks for one cell. With the flexible constraint the height depends on the node's
// current width.
LayoutSizes GridLayout::GetLayoutSizes(Axis axis) {
  const int count = static_cast<int>(LayoutChildren().size());
  const int fixed = std::max(1, _settings.constraintCount);
  if (axis == Axis::Horizontal) {
    int minColumns = 1;
    int preferredColumns = 1;
    if (_settings.constraint == GridConstraint::FixedColumnCount) {
      minColumns = preferredColumns = fixed;
    } else if (_settings.constraint == GridConstraint::FixedRowCount) {
      // Division rounded up: 7 children in 3 rows need 3 columns.
      minColumns = preferredColumns = std::max(1, (count + fixed - 1) / fixed);
    } else {
      // Prefers a roughly square grid, 4 columns for 10 children, while the minimum stays at one
      // column.
      preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
    }
    const auto width = [&](int columns) {
      return PaddingSum(axis) + _settings.cellSize.width * static_cast<float>(columns) +
             _settings.spacing.x * static_cast<float>(columns - 1);
    };
    return {width(minColumns), width(preferredColumns), 0.0f};
  }
  int rows = 1;
  if (_settings.constraint == GridConstraint::FixedColumnCount) {
    rows = std::max(1, (count + fixed - 1) / fixed);
  } else if (_settings.constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
  } else {
    const int columns = ColumnsThatFit(GetNode().Size().width);
    rows = std::max(1, (count + columns - 1) / columns);
  }
  const float height = PaddingSum(axis) + _settings.cellSize.height * static_cast<float>(rows) +
                       _settings.spacing.y * static_cast<float>(rows - 1);
  return {height, height, 0.0f};
}

void GridLayout::Arrange(const std::vector<Node*>& children, SizeF size) {
  const int count = static_cast<int>(children.size());
  // The clamps below use count as their upper bound, which must not fall under 1.
  if (count == 0) return;
  const int fixed = std::max(1, _settings.constraintCount);
  int columns = 1;
  int rows = 1;
  if (_settings.constraint == GridConstraint::FixedColumnCount) {
    columns = fixed;
    rows = (count + columns - 1) / columns;
  } else if (_settings.constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
    columns = (count + rows - 1) / rows;
  } else {
    columns = ColumnsThatFit(size.width);
    const float stepY = _settings.cellSize.height + _settings.spacing.y;
    rows = stepY <= 0.0f
               ? 1
               : std::max(1, static_cast<int>(std::floor(
                                 (size.height - PaddingSum(Axis::Vertical) + _settings.spacing.y + 0.001f) / stepY)));
  }
  // perLine is how many cells a line can hold, the shown counts how many the aligned block spans.
  // With 5 columns and 3 children filling rows, perLine is 5 but the block is 3 wide, so centring
  // works on what is visible.
  int perLine = 1;
  int shownColumns = 1;
  int shownRows = 1;
  if (_settings.startAxis == Axis::Horizontal) {
    perLine = columns;
    shownColumns = std::clamp(columns, 1, count);
    shownRows = std::clamp(rows, 1, (count + perLine - 1) / perLine);
  } else {
    perLine = rows;
    shownRows = std::clamp(rows, 1, count);
    shownColumns = std::clamp(columns, 1, (count + perLine - 1) / perLine);
  }
  const SizeF cell = _settings.cellSize;
  const float requiredX =
      cell.width * static_cast<float>(shownColumns) + _settings.spacing.x * static_cast<float>(shownColumns - 1);
  const float requiredY =
      cell.height * static_cast<float>(shownRows) + _settings.spacing.y * static_cast<float>(shownRows - 1);
  const float startX = StartOffset(Axis::Horizontal, requiredX, size);
  const float startY = StartOffset(Axis::Vertical, requiredY, size);
  const bool fromRight =
      _settings.startCorner == GridCorner::UpperRight || _settings.startCorner == GridCorner::LowerRight;
  const bool fromBottom =
      _settings.startCorner == GridCorner::LowerLeft || _settings.startCorner == GridCorner::LowerRight;
  for (int i = 0; i < count; ++i) {
    int x = 0;
    int y = 0;
    if (_settings.startAxis == Axis::Horizontal) {
      x = i % perLine;
      y = i / perLine;
    } else {
      x = i / perLine;
      y = i % perLine;
    }
    // Mirrors the cell within the block: of 3 shown columns, column 0 becomes 2.
    if (fromRight) x = shownColumns - 1 - x;
    if (fromBottom) y = shownRows - 1 - y;
    Node& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, Axis::Horizontal, startX + (cell.width + _settings.spacing.x) * static_cast<float>(x),
                      cell.width);
    SetChildAlongAxis(child, Axis::Vertical, startY + (cell.height + _settings.spacing.y) * static_cast<float>(y),
                      cell.height);
  }
}

}  // namespace cw
