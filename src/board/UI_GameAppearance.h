#pragma once
// The game screen in the player's palette and text size: paints the screen's backdrop, its bar
// and booster buttons, the clue bar, the tiles, the keyboard and (in a wide window) the clue lists
// in the chosen palette, and sizes the clue, the title and the listed clues for the chosen text
// size. A larger clue gets a taller clue bar, and the
// board gives up the height it takes, so nothing is cut or overlaps on the 540 x 960 canvas.
//
// Attach() finds the screen's parts by their node names once the screen is built; a part the
// screen does not have is left alone. The component lives on the screen's content node, which
// owns it; the variables and the board manager outlive it. It follows the settings while the
// screen is open, and takes them up again each time the screen opens.

#include <vector>

#include "board/Appearance.h"
#include "engine/render/RectF.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class BoardManager;
class Button;
class Image;
class KeyboardView;
class Node;
class StringVariable;
class Text;
class UI_ClueLists;

struct GameAppearanceLinks {
  StringVariable& palette;
  StringVariable& textSize;
  BoardManager& board;
};

class UI_GameAppearance : public UIBehaviour_Component {
 public:
  // `tilesRect` and `clueBarRect` are where the screen put the board and the clue bar (from the
  // content's top-left corner) at the normal text size.
  static UI_GameAppearance& Attach(Node& content, const GameAppearanceLinks& links, RectF tilesRect, RectF clueBarRect);

  UI_GameAppearance(const GameAppearanceLinks& links, RectF tilesRect, RectF clueBarRect);

  void Activated() override;
  void Deactivated() override;
  // Paints and sizes the screen for the current settings.
  void Apply();

  [[nodiscard]] PaletteId Palette() const { return _paletteId; }
  [[nodiscard]] TextSize Size() const { return _textSizeId; }

 protected:
  void OnCreate() override;

 private:
  void ApplyPalette(const GamePalette& palette);
  void ApplyTextSize(float scale);

  StringVariable& _palette;
  StringVariable& _textSize;
  BoardManager& _board;
  RectF _tilesRect;
  RectF _clueBarRect;
  PaletteId _paletteId = PaletteId::Normal;
  TextSize _textSizeId = TextSize::Normal;

  Image* _backdrop = nullptr;
  std::vector<Image*> _buttons;
  std::vector<Text*> _barTexts;
  std::vector<Image*> _counters;
  Image* _coins = nullptr;
  Node* _tiles = nullptr;
  Node* _clueBar = nullptr;
  Image* _clueBarImage = nullptr;
  Text* _clue = nullptr;
  Text* _title = nullptr;
  std::vector<Node*> _arrows;
  KeyboardView* _keyboard = nullptr;
  UI_ClueLists* _clueLists = nullptr;
};

}  // namespace cw
