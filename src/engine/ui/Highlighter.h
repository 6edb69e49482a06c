#pragma once
// Dims the canvas around a few highlighted nodes, to show a player where to look or tap: a
// translucent layer over everything of lower sorting order, with the highlighted nodes lifted
// just above it (each gets its own sorting order back when the highlight ends). The layer can
// swallow the taps that land on it and run an action for them; without a touch receiver for the
// highlighted nodes, a tap on them counts as a tap on the layer.
//
// A component on a node of its own that spans the canvas. Highlighted nodes must outlive the
// highlight or be let go first (Deactivate, or a new Highlight). Owned by its node; main thread.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace cw {

class Image;

struct HighlightOptions {
  std::vector<Node*> objects;
  // Runs for a tap on the dimmed area; none: the tap does nothing.
  std::function<void()> onDimmedTap;
  // Whether the highlighted nodes take taps themselves (else their taps are the layer's).
  bool addTouchReceiver = true;
  float opacity = 0.8f;
  // Appears at once instead of fading in.
  bool instant = false;
  // Whether the layer takes the taps on it (else they reach what is under it).
  bool dimReceivesTouches = true;
};

class Highlighter : public Component {
 public:
  static constexpr double kFadeSeconds = 0.25;

  // `sortingOrder`: the layer's; highlighted nodes draw at sortingOrder + 1, and the catcher of
  // their taps (no touch receiver) at sortingOrder + 2.
  Highlighter(TweenManager& tweens, int sortingOrder);

  void Highlight(HighlightOptions options);
  // Puts the highlighted nodes back and hides the layer.
  void Deactivate();

  [[nodiscard]] bool IsActive() const { return _active; }
  [[nodiscard]] const std::vector<Node*>& Highlighted() const { return _options.objects; }
  [[nodiscard]] int RaisedSortingOrder() const { return _order + 1; }
  // The layer's node ("Dim"), for tests and scripts.
  [[nodiscard]] Node* Layer() const { return _dim; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Raised {
    Node* node;
    std::optional<int> previous;  // none: it drew with its parent's order
  };
  void OnLayerTapped();
  void Lower();

  TweenManager& _tweens;
  int _order;
  Node* _dim = nullptr;
  Image* _dimImage = nullptr;
  Node* _catcher = nullptr;
  HighlightOptions _options;
  std::vector<Raised> _raised;
  bool _active = false;
};

}  // namespace cw
