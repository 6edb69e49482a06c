/*
 * Builds two stretched child nodes once, a tinted layer and an invisible tap catcher, and
 * afterwards only shows, hides and recolours them. A highlight lifts the given nodes between the
 * two by changing their sorting order and records what they had. A new highlight, a deactivation
 * and the component's end all go through Lower(), which undoes that record. Taps on either child
 * node reach the same handler.
 */
#include "engine/ui/Highlighter.h"

#include <algorithm>

#include "engine/scene/NodeTweens.h"
#include "engine/scene/PointerInput.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaFitter.h"

namespace cw {

namespace {

// Turns a tap on its node into a call.
class TapCatcher : public Component, public IPointerHandler {
 public:
  explicit TapCatcher(std::function<void()> onTap) : _onTap(std::move(onTap)) {}
  void OnPointerClick(const PointerEventData&) override {
    if (_onTap) _onTap();
  }

 private:
  std::function<void()> _onTap;
};

}  // namespace

Highlighter::Highlighter(TweenManager& tweens, int sortingOrder) : _tweens(tweens), _order(sortingOrder) {}

void Highlighter::OnCreate() {
  Node& dim = GetNode().CreateChild("Dim");
  dim.Stretch();
  // The whole canvas, also when the highlighter sits in a column of a wider one.
  dim.AddComponent<SafeAreaFitter>(SafeEdges{false, false, false, false});
  dim.SetSortingOrder(_order);
  _dimImage = &dim.AddComponent<Image>(Color::Rgba(0x000000CC));
  dim.AddComponent<TapCatcher>([this] { OnLayerTapped(); });
  dim.SetActive(false);
  _dim = &dim;
  Node& catcher = GetNode().CreateChild("HighlightCatcher");
  catcher.Stretch();
  catcher.AddComponent<SafeAreaFitter>(SafeEdges{false, false, false, false});
  catcher.SetSortingOrder(_order + 2);
  catcher.AddComponent<HitArea>();
  catcher.AddComponent<TapCatcher>([this] { OnLayerTapped(); });
  catcher.SetActive(false);
  _catcher = &catcher;
}

void Highlighter::OnDestroy() {
  Lower();
  _active = false;
}

void Highlighter::Highlight(HighlightOptions options) {
  const bool wasActive = _active;
  // Must come before the new nodes are recorded: a node in both highlights would otherwise be
  // stored with its raised order as its own and stay raised afterwards.
  Lower();
  _options = std::move(options);
  _active = true;
  const float opacity = std::clamp(_options.opacity, 0.0f, 1.0f);
  // Adding 0.5 rounds to the nearest step: an opacity of 0.8 gives 204.
  _dimImage->SetColor(Color::Rgba(0x00000000).WithAlpha(static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)));
  _dimImage->SetRaycastTarget(_options.dimReceivesTouches);
  _dim->SetActive(true);
  // A fade still running would go on overwriting the alpha set below.
  KillTweens(_tweens, *_dim);
  // A layer that is already showing stays as it is; fading again from 0 would make it blink.
  if (_options.instant || wasActive) {
    _dim->SetAlpha(1.0f);
  } else {
    _dim->SetAlpha(0.0f);
    FadeTo(_tweens, *_dim, 1.0f, kFadeSeconds);
  }
  for (Node* node : _options.objects) {
    if (!node) continue;
    _raised.push_back({node, node->OverridesSorting() ? std::optional<int>(node->SortingOrder()) : std::nullopt});
    node->SetSortingOrder(_order + 1);
  }
  _catcher->SetActive(!_options.addTouchReceiver);
}

void Highlighter::Deactivate() {
  Lower();
  _active = false;
  _options = {};
  KillTweens(_tweens, *_dim);
  _dim->SetActive(false);
  _catcher->SetActive(false);
}

void Highlighter::Lower() {
  for (const Raised& raised : _raised) {
    if (raised.previous)
      raised.node->SetSortingOrder(*raised.previous);
    else
      raised.node->ResetSortingOrder();
  }
  _raised.clear();
}

void Highlighter::OnLayerTapped() {
  if (!_active || !_options.onDimmedTap) return;
  // The action may start another highlight or end this one.
  auto action = _options.onDimmedTap;
  // Runs the local copy, because Highlight() and Deactivate() both overwrite _options and would
  // destroy the stored function during its own call.
  action();
}

}  // namespace cw
