/*
 * Keeps a node's layout overrides and tells the node whenever they may have changed. Setters store
 * their values and go through Changed, as do enabling and disabling; Apply lays the overrides over
 * measured sizes.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/Node.h"

namespace cw {

void LayoutElement::Changed() const {
  // Without an attached node the settings are still stored, only nobody is notified.
  if (const Node* node = AttachedNode()) node->NotifyLayoutChanged();
}

void LayoutElement::SetSettings(const LayoutElementSettings& settings) {
  _settings = settings;
  Changed();
}

void LayoutElement::SetMinSize(float width, float height) {
  _settings.minWidth = width;
  _settings.minHeight = height;
  Changed();
}

void LayoutElement::SetPreferredSize(float width, float height) {
  _settings.preferredWidth = width;
  _settings.preferredHeight = height;
  Changed();
}

void LayoutElement::SetFlexible(float width, float height) {
  _settings.flexibleWidth = width;
  _settings.flexibleHeight = height;
  Changed();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (ignore == _settings.ignoreLayout) return;
  _settings.ignoreLayout = ignore;
  Changed();
}

LayoutSizes LayoutElement::Apply(Axis axis, LayoutSizes measured) const {
  const bool horizontal = axis == Axis::Horizontal;
  const float min = horizontal ? _settings.minWidth : _settings.minHeight;
  const float preferred = horizontal ? _settings.preferredWidth : _settings.preferredHeight;
  const float flexible = horizontal ? _settings.flexibleWidth : _settings.flexibleHeight;
  // A negative setting keeps the measured value, while zero is a real override. With min -1 and
  // preferred 80, measured sizes of 40 and 60 become 40 and 80.
  if (min >= 0.0f) measured.min = min;
  if (preferred >= 0.0f) measured.preferred = preferred;
  if (flexible >= 0.0f) measured.flexible = flexible;
  return measured;
}

void LayoutElement::OnEnable() { Changed(); }

void LayoutElement::OnDisable() { Changed(); }

}  // namespace cw
