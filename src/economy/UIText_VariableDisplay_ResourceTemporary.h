#pragma once
// A balance counter that also shows a grant being counted up: the larger of the resource's value
// and its temporary display value, as a plain integer, redrawn whenever either changes while the
// part is active. During an animated grant it counts up while the real balance has not moved.
// A part of a screen; its node owns it. The resource, the variable and the text outlive it.

#include "engine/ui/Text.h"
#include "framework/inventory/Resource.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class UIText_VariableDisplay_ResourceTemporary : public UIBehaviour_Component {
 public:
  UIText_VariableDisplay_ResourceTemporary(Resource& resource, IntVariable& temporaryVariable, Text& text)
      : _resource(resource), _temporaryVariable(temporaryVariable), _text(text) {}

  void Activated() override;
  void Deactivated() override;
  void Redraw();

 private:
  Resource& _resource;
  IntVariable& _temporaryVariable;
  Text& _text;
};

}  // namespace cw
