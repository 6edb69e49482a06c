#pragma once
// The pre-level booster popup: when a crossword is started afresh (and the player has finished a
// first Classic crossword and enough levels), it offers the unlocked boosters with a toggle each
// (PreLevelToggle_<booster>, remembered for the next crossword); PreLevelPlay pays for the
// selected ones (held units, else coins, or one rewarded advertisement for the boosters that ask
// for one) and runs them on the board one after another with the pre-level timing. PreLevelClose
// starts the crossword without boosters. Too few coins opens the shop and spends nothing.

#include <array>
#include <vector>

#include "framework/ui/UIBehaviour.h"
#include "model/Enums.h"

namespace cw {

struct ScreenContext;
class Image;
class Text;

class UIBehaviour_PreLevelBoosters : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_PreLevelBoosters(ScreenContext& context, UIStateBase& state);
  ~UIBehaviour_PreLevelBoosters() override;

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();
  void OnPlayButtonClicked();
  // The boosters offered now (rebuilt at every fresh start).
  [[nodiscard]] const std::vector<BoosterType>& AvailableBoosters() const { return _availableBoosters; }

 protected:
  void OnCreate() override;

 private:
  struct Toggle {
    BoosterType type{};
    Node* node = nullptr;
    Image* check = nullptr;
    Text* description = nullptr;
    Text* price = nullptr;
    Text* counter = nullptr;
    Node* counterBadge = nullptr;
    Node* adBadge = nullptr;
  };
  void OnNewGameStarted();
  void OnLevelCompleted();
  void UseBoosters(std::vector<BoosterType> selected, std::size_t next);

  ScreenContext& _context;
  UIStateBase& _state;
  Text* _subtitle = nullptr;
  Image* _header = nullptr;
  std::array<Toggle, 4> _toggles{};
  std::vector<BoosterType> _availableBoosters;
  bool _subscribed = false;
};

}  // namespace cw
