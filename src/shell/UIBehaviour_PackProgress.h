#pragma once
// One pack's screen (state "Pack"): the active pack's logo, title, description and rewards on its
// colour, one crossword cell per crossword (PackLevel1, PackLevel2, ...; at most five a row), and
// either its progress (PackProgress) or, while it is locked, the unlock button (PackUnlock) that
// buys it with coins (too few coins opens the shop). The crosswords are played in order: a cell
// opens its crossword through the level manager once every crossword before it is completed (a
// started or completed one always opens). Rebuilt whenever it opens and when a pack is bought;
// then a finished pack's due rewards open the pack-completed popup. PackBack (and the back key)
// go to the packs screen. Without an active pack it stays as it is.

#include <vector>

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Button;
class Image;
class Text;

class UIBehaviour_PackProgress : public UIBehaviour {
 public:
  static constexpr const char* kState = "Pack";
  static constexpr int kColumns = 5;

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_PackProgress(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();

 protected:
  void OnCreate() override;

 private:
  // One crossword of the pack (index `_id`).
  struct UI_PackProgressLevel {
    int _id = 0;
    Node* node = nullptr;
    Button* button = nullptr;
    Image* background = nullptr;
    Text* number = nullptr;
    Node* lock = nullptr;
    Node* logo = nullptr;
    Image* logoImage = nullptr;
    Node* progress = nullptr;
    Image* progressFill = nullptr;
    Text* percent = nullptr;
    Node* stars = nullptr;
    std::vector<Image*> starImages;
    Text* time = nullptr;
  };
  void BuildCell(Node& grid, std::size_t index);
  void OpenLevel(std::size_t index);
  void Unlock();
  // A pack bought or a crossword arrived: the cells change.
  void OnPackPurchased();

  ScreenContext& _context;
  UIStateBase& _state;
  Image* _background = nullptr;
  Image* _logo = nullptr;
  Text* _title = nullptr;
  Text* _description = nullptr;
  Text* _rewards = nullptr;
  Node* _panel = nullptr;
  Image* _panelImage = nullptr;
  Node* _grid = nullptr;
  Node* _progress = nullptr;
  Text* _progressText = nullptr;
  Image* _progressFill = nullptr;
  Node* _unlock = nullptr;
  Text* _unlockText = nullptr;
  std::vector<UI_PackProgressLevel> _cells;
  std::vector<std::string> _levelIds;
  std::vector<bool> _playable;
  bool _open = false;
};

}  // namespace cw
