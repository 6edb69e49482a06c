#pragma once
// A row of three stars for the solved banner: the stars the crossword in play earned are lit,
// the others dimmed. It shows the crossword's stars whenever it is activated; SetStarsCount
// shows any count (the level end screen animating them in, for example).
// A part of a screen; its node owns it, and the three star nodes it creates below its node
// (named "Star0" to "Star2", the "star" sprite) unless the node already has children to use.
// The stars handler outlives it.

#include <vector>

#include "board/StarsHandler.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class UI_StarsRow : public UIBehaviour_Component {
 public:
  static constexpr const char* kStarSprite = "star";
  static constexpr Color kLitColor = Color::Rgb(0xFFFFFF);
  static constexpr Color kDimColor = Color::Rgba(0x9E9E9E66);

  explicit UI_StarsRow(const StarsHandler& starsHandler, float starSize = 48.0f);

  void SetStarsCount(int stars);
  [[nodiscard]] int ShownStarsCount() const { return _shown; }
  [[nodiscard]] const std::vector<Image*>& Stars() const { return _stars; }

  void Activated() override;

 protected:
  void OnCreate() override;

 private:
  const StarsHandler& _starsHandler;
  float _starSize;
  std::vector<Image*> _stars;
  int _shown = 0;
};

}  // namespace cw
