/*
 * Runs fade and scale tweens in response to a behaviour's onOpen and onClose. A new run first
 * kills the tweens still going, so an opening and a closing do not drive the same node at once.
 * The duration is read from the behaviour every time, which keeps the fade-out as long as the
 * delay before the content is switched off.
 */
#include "framework/ui/UITransition.h"

#include "engine/ui/Image.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

void UITransition::OnCreate() {
  _behaviour = GetNode().GetComponent<UIBehaviour>();
  if (!_behaviour) return;
  _behaviour->onOpen.Subscribe(this, &UITransition::Opened);
  _behaviour->onClose.Subscribe(this, &UITransition::Closed);
  // A behaviour that is open already shows without a fade.
  if (_behaviour->content && !_behaviour->IsOpen()) _behaviour->content->SetAlpha(0.0f);
}

void UITransition::OnDestroy() {
  // The tweens' setters hold raw node pointers and would go on writing to them after this
  // component is gone.
  Stop();
  if (!_behaviour) return;
  _behaviour->onOpen.Unsubscribe(this, &UITransition::Opened);
  _behaviour->onClose.Unsubscribe(this, &UITransition::Closed);
}

void UITransition::Stop() {
  if (_fade) _tweens.Kill(_fade);
  if (_scale) _tweens.Kill(_scale);
  _fade = _scale = 0;
}

void UITransition::Opened() {
  Node* content = _behaviour->content;
  if (!content) return;
  Stop();
  const double seconds = _behaviour->transitionDuration;
  // OnCreate() may have left the alpha at 0, so an opening without a fade has to set it to 1 or
  // the content stays invisible.
  if (seconds <= 0.0) {
    content->SetAlpha(1.0f);
    if (_pop) _pop->SetLocalScale(1.0f);
    return;
  }
  // From wherever a close left it: a popup reopened halfway through closing turns back.
  if (content->Alpha() >= 1.0f) content->SetAlpha(0.0f);
  // An alpha of 0.4 left by a close is kept and rises to 1 over the full duration; fully opaque
  // content has just been set to 0.
  _fade = _tweens
              .To<float>([content] { return content->Alpha(); }, [content](float a) { content->SetAlpha(a); }, 1.0f,
                         seconds)
              .SetEase(_look.openEase)
              .SetOwner(this);
  if (_pop && _look.popScale != 1.0f) {
    Node* pop = _pop;
    // The same rule for the scale: a panel caught at 0.95 grows from there instead of jumping to
    // popScale.
    if (pop->LocalScale().x >= 1.0f) pop->SetLocalScale(_look.popScale);
    _scale =
        _tweens
            .To<float>([pop] { return pop->LocalScale().x; }, [pop](float s) { pop->SetLocalScale(s); }, 1.0f, seconds)
            .SetEase(_look.popEase)
            .SetOwner(this);
  }
}

void UITransition::Closed() {
  Node* content = _behaviour->content;
  if (!content) return;
  Stop();
  const double seconds = _behaviour->transitionDuration;
  if (seconds <= 0.0) return;  // the content goes off on the next frame as it is
  _fade = _tweens
              .To<float>([content] { return content->Alpha(); }, [content](float a) { content->SetAlpha(a); }, 0.0f,
                         seconds)
              .SetEase(_look.closeEase)
              .SetOwner(this);
  if (_pop && _look.popScale != 1.0f) {
    Node* pop = _pop;
    _scale = _tweens
                 .To<float>([pop] { return pop->LocalScale().x; }, [pop](float s) { pop->SetLocalScale(s); },
                            _look.popScale, seconds)
                 .SetEase(_look.closeEase)
                 .SetOwner(this);
  }
}

PopupLayers MakePopupLayers(Node& popup, SizeF panelSize, Color dim) {
  popup.Stretch();
  popup.SetSortingOrder(kPopupSortingOrder);
  PopupLayers layers;
  // The name must stay "Content": UIBehaviour::OnCreate() looks the child up by it when no content
  // was set beforehand.
  layers.content = &popup.CreateChild("Content");
  layers.content->Stretch();
  layers.backdrop = &layers.content->CreateChild("Backdrop");
  layers.backdrop->Stretch();
  layers.backdrop->AddComponent<Image>(dim);  // a raycast target: taps stop here
  layers.panel = &layers.content->CreateChild("Panel");
  layers.panel->SetSizeDelta({panelSize.width, panelSize.height});
  return layers;
}

}  // namespace cw
