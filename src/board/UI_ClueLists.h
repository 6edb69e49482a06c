#pragma once
// The Across and Down clue lists beside the board, on a canvas wide enough for them (a landscape
// or square window): each list a title and its clues in a scrolling column, one row a clue
// (ClueAcross1, ClueDown2 ... by the clue's number) with its number; the row of the selected
// word is lit and scrolled into view, the crossing word's row lit paler, and a tap on a row
// selects its word on the board. It also places the game's column, its parent, for the canvas:
// in the middle while there is no room for the lists, else at the left of the column and lists
// together, which sit in the middle.
//
// A part of the game screen: it follows the crossword in play while its screen is open. Its node
// and rows are its own; the level in play, the board, the scheduler, the safe area and the
// events outlive it.

#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "engine/render/Color.h"
#include "engine/scene/SafeArea.h"
#include "framework/Event.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "levels/LevelInPlay.h"
#include "model/Enums.h"

namespace cw {

class BoardManager;
class Image;
class LocalizationSystem;
class Node;
class ScrollArea;
class Text;
class Tile;

// The lists' colours, and how large their texts are drawn (the player's palette and text size).
struct ClueListsLook {
  Color listFill = Color::Rgba(0x0A224A66);
  Color title = Color::White();
  Color rowFill = Color::White();
  Color rowText = Color::Rgb(0x1B2440);
  // The selected word's row, and the crossing word's row.
  Color current = Color::Rgb(0xFFC93C);
  Color currentText = Color::Rgb(0x1B2440);
  Color crossing = Color::Rgb(0xA8D1FF);
  Color crossingText = Color::Rgb(0x1B2440);
  // The selected word's clue in bold as well, for players who cannot tell the colours apart.
  bool boldCurrent = false;
  float textScale = 1.0f;
};

struct ClueListsLinks {
  ILevelInPlay& levelManager;
  BoardManager& boardManager;
  FrameScheduler& scheduler;
  SafeArea& safeArea;  // tells of a new canvas size
  const LocalizationSystem& localization;
  SimpleEvent& onWordDirectionChangedEvent;
  // Raised when the game screen shows a crossword (another one, perhaps).
  SimpleEvent& onGameScreenShowed;
};

class UI_ClueLists : public UIBehaviour_Component {
 public:
  // The phone's canvas, which the game's column keeps, and the room the lists want beside it.
  static constexpr float kColumnWidth = 540.0f;
  static constexpr float kMinListsWidth = 300.0f;
  static constexpr float kGap = 24.0f;

  // Creates the node "ClueLists" below the game's column `column`, with the view on it.
  static UI_ClueLists& Build(Node& column, ClueListsLinks links);

  explicit UI_ClueLists(ClueListsLinks links) : _links(links) {}

  void Activated() override;
  void Deactivated() override;

  // Places the column and the lists for the canvas as it is now.
  void Layout();
  // One row per clue of the crossword in play, then the highlight.
  void Reload();
  void Highlight();
  // `selected`: the tile being selected (the level's own record of it changes after the broadcast).
  void HighlightFor(const Tile* selected);
  // Selects the word of a row.
  void SelectWord(WordDirection direction, int number);
  [[nodiscard]] bool Shown() const;
  // Redraws the lists in `look` (taller rows for larger texts).
  void SetLook(const ClueListsLook& look);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Row {
    Node* node = nullptr;
    Image* background = nullptr;
    Text* number = nullptr;
    Text* clue = nullptr;
    int wordNumber = 0;
  };
  struct List {
    WordDirection direction = WordDirection::Across;
    Node* node = nullptr;
    Node* scroll = nullptr;
    ScrollArea* scrollArea = nullptr;
    Node* rows = nullptr;
    std::vector<Row> rowViews;
  };

  void BuildList(List& list, const char* name, const char* titleKey);
  Row& RowAt(List& list, std::size_t index);
  void PlaceLists(float width, float height);
  void OnTileSelected(Tile& tile);
  void ReloadNextFrame();

  [[nodiscard]] float RowHeight() const;
  [[nodiscard]] float NumberWidth() const;

  ClueListsLinks _links;
  ClueListsLook _look{};
  List _across;
  List _down;
  float _rowWidth = 0.0f;
  RoutineHandle _pending = 0;
};

}  // namespace cw
