/*
 * Keeps a node tree laid out and turns it into a flat drawing list, which also answers raycasts
 * and wheel scrolling. Changes reach MarkDirty, which makes the layout stale and wakes the
 * listener once per clean-to-dirty change. CollectGraphics settles stale layout first, then walks
 * the tree from the root, handing alpha, sorting order and clip down to each child. Raycast reads
 * that same list backwards, so hits agree with drawing order, and Wheel climbs from the node hit.
 */
#include "engine/scene/Scene.h"

#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutController.h"

namespace cw {

namespace {

// Bounds the work when controllers keep moving each other: after eight passes the layout stands as
// it is.
constexpr int kMaxLayoutPasses = 8;

}  // namespace

Scene::Scene(TweenManager& tweens, FrameScheduler& scheduler, SizeF canvasSize)
    : _tweens(tweens),
      _scheduler(scheduler),
      _canvasSize(canvasSize),
      _input(*this),
      _root(std::make_unique<Node>("Root")) {
  _root->_scene = this;
  _root->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  _root->SetPivot({0.0f, 0.0f});
  _root->SetAnchoredPosition({0.0f, 0.0f});
  _root->SetSizeDelta({canvasSize.width, canvasSize.height});
}

// The root goes first (it is declared last), while input and the safe area still exist for the
// components that say goodbye to them.
Scene::~Scene() = default;

void Scene::SetCanvasSize(SizeF size) {
  if (size == _canvasSize) return;
  _canvasSize = size;
  _root->SetSizeDelta({size.width, size.height});
  MarkDirty();
  // Raised last, so a listener that asks for SafeRect gets it for the new canvas size.
  _safeArea.onChanged.Invoke();
}

void Scene::SetBackground(Color color) {
  if (color == _background) return;
  _background = color;
  MarkDirty();
}

void Scene::MarkDirty() {
  // Set even when already dirty: a raycast may have settled the layout since, without clearing the
  // dirty flag.
  _layoutStale = true;
  if (_dirty) return;
  _dirty = true;
  if (_dirtyListener) _dirtyListener();
}

void Scene::SetTextLayout(TextLayout* layout, std::uint64_t generation) {
  if (layout == _textLayout && generation == _textLayoutGeneration) return;
  _textLayout = layout;
  _textLayoutGeneration = generation;
  ++_textGeneration;
  // Every text may measure differently now, and with it every layout that holds texts.
  auto visit = [](auto&& self, Node& node) -> void {
    // Children come before their parent, so the innermost layouts are notified first.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) self(self, node.Child(i));
    node.NotifyChildrenChanged();
  };
  visit(visit, *_root);
  MarkDirty();
}

void Scene::UpdateLayout() {
  if (!_layoutStale) return;
  for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
    if (!RunLayoutControllers(*_root)) break;
  }
  // Cleared only after the passes, so a MarkDirty raised by a controller's own moves does not
  // leave the layout stale.
  _layoutStale = false;
}

bool Scene::RunLayoutControllers(Node& node) {
  if (!node.ActiveSelf()) return false;
  bool moved = false;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component& component = node.ComponentAt(i);
    if (!component.IsActiveAndEnabled()) continue;
    // The |= does not short-circuit: each active controller runs even after an earlier one moved
    // something.
    if (auto* controller = dynamic_cast<ILayoutController*>(&component)) moved |= controller->UpdateLayout();
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) moved |= RunLayoutControllers(node.Child(i));
  return moved;
}

void Scene::CollectGraphics(DrawList& list, bool visibleOnly) {
  UpdateLayout();
  list.items.clear();
  list.clips.clear();
  Collect(*_root, 1.0f, 0, -1, list, visibleOnly);
  // Sorting orders are rare: most frames keep tree order as it is.
  const bool sorted = std::all_of(list.items.begin(), list.items.end(),
                                  [&](const DrawList::Item& item) { return item.sortingOrder == 0; });
  if (!sorted) {
    // Tree order breaks ties, so a plain sort (which needs no buffer) keeps it.
    std::sort(list.items.begin(), list.items.end(), [](const DrawList::Item& a, const DrawList::Item& b) {
      return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.treeOrder < b.treeOrder;
    });
  }
}

void Scene::Collect(const Node& node, float alpha, int sortingOrder, int clip, DrawList& list, bool visibleOnly) {
  if (!node.ActiveSelf()) return;
  alpha *= node.Alpha();
  if (visibleOnly && alpha <= 0.0f) return;
  // An override replaces the inherited order rather than adding to it, while alpha multiplies: 0.5
  // inside 0.5 gives 0.25.
  if (node.OverridesSorting()) sortingOrder = node.SortingOrder();
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component& component = node.ComponentAt(i);
    auto* graphic = dynamic_cast<Graphic*>(&component);
    if (!graphic || !graphic->IsActiveAndEnabled()) continue;
    if (visibleOnly && !graphic->Draws()) continue;
    list.items.push_back({graphic, alpha, sortingOrder, clip, list.items.size()});
  }
  if (node.ChildCount() == 0) return;
  // The node's own graphics keep the inherited clip; only its children get the narrower one.
  int childClip = clip;
  if (node.ClipsChildren()) {
    RectF rect = node.WorldRect();
    // Intersecting here means one rectangle holds all the clips above: spans 0 to 100 and 50 to
    // 150 leave 50 to 100.
    if (clip >= 0) rect = list.clips[static_cast<std::size_t>(clip)].Intersect(rect);
    list.clips.push_back(rect);
    childClip = static_cast<int>(list.clips.size()) - 1;
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    Collect(node.Child(i), alpha, sortingOrder, childClip, list, visibleOnly);
}

bool Scene::Wheel(PointF point, float pixels) {
  // A scroll area whose ScrollBy returns false passes the wheel on to the next one up.
  for (Node* node = Raycast(point, true); node; node = node->Parent())
    if (auto* scroll = node->GetComponent<ScrollArea>(); scroll && scroll->ScrollBy(pixels)) return true;
  return false;
}

Node* Scene::Raycast(PointF point, bool interfaceOnly) {
  // Passing false keeps graphics at alpha 0 in the list, so they can still be hit.
  CollectGraphics(_raycastList, false);
  for (auto it = _raycastList.items.rbegin(); it != _raycastList.items.rend(); ++it) {
    const Graphic& graphic = *it->graphic;
    if (!graphic.RaycastTarget()) continue;
    if (interfaceOnly && !graphic.CountsAsInterface()) continue;
    if (it->clip >= 0 && !_raycastList.clips[static_cast<std::size_t>(it->clip)].Contains(point)) continue;
    if (graphic.HitTest(point)) return &graphic.GetNode();
  }
  return nullptr;
}

}  // namespace cw
