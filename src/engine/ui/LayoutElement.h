#pragma once
// A layout element: tells the layout group of its node's parent how big the node wants to be,
// overriding what its other components measure (a text's size), or takes the node out of the
// layout altogether (a hidden board tile). A value below 0 is not set. Owned by its node.

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElementSource.h"

namespace cw {

struct LayoutElementSettings {
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
  bool ignoreLayout = false;
};

class LayoutElement : public Component {
 public:
  explicit LayoutElement(LayoutElementSettings settings = {}) : _settings(settings) {}

  [[nodiscard]] const LayoutElementSettings& Settings() const { return _settings; }
  void SetSettings(const LayoutElementSettings& settings);
  void SetMinSize(float width, float height);
  void SetPreferredSize(float width, float height);
  void SetFlexible(float width, float height);
  [[nodiscard]] bool IgnoreLayout() const { return _settings.ignoreLayout; }
  void SetIgnoreLayout(bool ignore);

  // `measured` with the values this element sets put in.
  [[nodiscard]] LayoutSizes Apply(Axis axis, LayoutSizes measured) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed() const;

  LayoutElementSettings _settings;
};

}  // namespace cw
