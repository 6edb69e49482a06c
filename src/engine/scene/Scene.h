#pragma once
// A scene: the root of a retained node tree covering the canvas, and what its nodes share — the
// tweens and frame scheduler that animate them, pointer input, the safe area, the background
// colour, and whether anything changed since the last drawing.
//
// Any visual change anywhere in the tree marks the scene dirty; the app wires SetDirtyListener
// to GameLoop::RequestRedraw, and the SceneRenderer clears the flag when it draws, so a scene
// that does not change is not drawn again. Layout (layout groups, safe-area fitters) is brought
// up to date lazily, before drawing and before a raycast.
//
// Owned by the game instance (or a test) beside the renderer; the tween manager and the
// scheduler must outlive it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RectF.h"
#include "engine/scene/Node.h"
#include "engine/scene/PointerInput.h"
#include "engine/scene/SafeArea.h"

namespace cw {

class FrameScheduler;
class Graphic;
class TextLayout;
class TweenManager;

// The graphics of a scene in drawing order, with what the tree above each of them imposes.
struct DrawList {
  struct Item {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    int sortingOrder = 0;
    int clip = -1;  // index into clips, -1 for none
    std::size_t treeOrder = 0;
  };
  std::vector<Item> items;
  std::vector<RectF> clips;
};

class Scene {
 public:
  Scene(TweenManager& tweens, FrameScheduler& scheduler, SizeF canvasSize = {540.0f, 960.0f});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Covers the canvas: anchored at 0,0 with the canvas size. Screens are built below it.
  [[nodiscard]] Node& Root() const { return *_root; }
  [[nodiscard]] SizeF CanvasSize() const { return _canvasSize; }
  // A new canvas size resizes the root and counts as a change of the safe area.
  void SetCanvasSize(SizeF size);

  [[nodiscard]] TweenManager& Tweens() const { return _tweens; }
  [[nodiscard]] FrameScheduler& Scheduler() const { return _scheduler; }
  [[nodiscard]] PointerInput& Input() { return _input; }
  [[nodiscard]] SafeArea& GetSafeArea() { return _safeArea; }
  [[nodiscard]] RectF SafeRect() const { return _safeArea.SafeRect(_canvasSize); }

  [[nodiscard]] Color Background() const { return _background; }
  void SetBackground(Color color);

  // ---- redraw ----
  [[nodiscard]] bool IsDirty() const { return _dirty; }
  void MarkDirty();
  void ClearDirty() { _dirty = false; }
  // Called whenever the scene goes from clean to dirty: wire it to GameLoop::RequestRedraw.
  void SetDirtyListener(std::function<void()> listener) { _dirtyListener = std::move(listener); }

  // ---- layout ----
  // Runs the layout controllers until nothing moves (a few passes at most).
  void UpdateLayout();
  // What texts measure themselves with for layout; the SceneRenderer sets its own. A change
  // lays every text out again.
  void SetTextLayout(TextLayout* layout, std::uint64_t generation);
  [[nodiscard]] TextLayout* GetTextLayout() const { return _textLayout; }
  // Grows whenever text measurements may have changed (another text layout, fonts rasterised
  // at another scale): texts compare it with what they laid out for.
  [[nodiscard]] std::uint64_t TextGeneration() const { return _textGeneration; }

  // ---- drawing order and raycasts ----
  // Every active graphic in drawing order. `visibleOnly` leaves out subtrees at alpha 0.
  void CollectGraphics(DrawList& list, bool visibleOnly);
  // The topmost node whose raycast target (graphic or hit area) is under the canvas point, or
  // null. Inactive nodes and parts clipped away by a scroll area are never hit. With
  // `interfaceOnly`, targets that are not interface elements (board tiles) are passed over.
  [[nodiscard]] Node* Raycast(PointF point, bool interfaceOnly = false);
  // Whether any interface element is under the point: taps on the board are ignored then.
  [[nodiscard]] bool IsPointerOverUI(PointF point) { return Raycast(point, true) != nullptr; }
  // The mouse wheel at `point`: the nearest scroll area under it, from the node hit upwards,
  // scrolls by `pixels`. Returns whether one moved.
  bool Wheel(PointF point, float pixels);

  // For Node: a subtree is leaving the scene.
  void ForgetSubtree(const Node& subtree) { _input.ForgetSubtree(subtree); }

  // Finds the scene of a node's tree (null for a detached tree).
  [[nodiscard]] static Scene* Of(const Node& node) { return node.GetScene(); }

 private:
  void Collect(const Node& node, float alpha, int sortingOrder, int clip, DrawList& list, bool visibleOnly);
  bool RunLayoutControllers(Node& node);

  TweenManager& _tweens;
  FrameScheduler& _scheduler;
  SizeF _canvasSize;
  Color _background = Color::Rgb(0x123A7A);
  bool _dirty = true;
  bool _layoutStale = true;
  std::function<void()> _dirtyListener;
  TextLayout* _textLayout = nullptr;
  std::uint64_t _textGeneration = 1;
  std::uint64_t _textLayoutGeneration = 0;
  PointerInput _input;
  SafeArea _safeArea;
  DrawList _raycastList;
  std::unique_ptr<Node> _root;  // last: destroyed first, while the rest of the scene is still here
};

}  // namespace cw
