#pragma once
// A screen or popup built in the normal look, shown in the player's palette: before each drawing
// after a change, every opaque fill below the node (cards, rows, tracks) takes the colour the
// palette names for it, and every ink (a text, a tinted icon) standing on a fill that changed
// takes the palette's ink; what the palette does not name keeps its colour (the coloured buttons,
// badges and the pack colours). Going back to a palette that changes nothing puts the normal
// colours back. Parts the screen builds or recolours while open are caught at the next drawing:
// a colour the screen sets itself is taken as its new normal colour.
//
// Lives on the screen's content node, which owns it; the palette variable outlives it.

#include <string>
#include <unordered_map>

#include "board/Appearance.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayoutController.h"

namespace cw {

class Graphic;
class Image;
class StringVariable;

class UI_ScreenPalette : public Component, public ILayoutController {
 public:
  explicit UI_ScreenPalette(StringVariable& palette) : _palette(palette) {}

  // Repaints now (the scene also asks before drawing); returns false: nothing moved.
  bool UpdateLayout() override;
  [[nodiscard]] PaletteId Shown() const { return _shown; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PaletteChanged();

  struct Painted {
    Color normal;
    Color shown;
  };
  struct Swapped {
    std::string normal;
    std::string shown;
  };

  StringVariable& _palette;
  PaletteId _shown = PaletteId::Normal;
  std::unordered_map<const Graphic*, Painted> _painted;
  std::unordered_map<const Image*, Swapped> _swapped;
};

}  // namespace cw
