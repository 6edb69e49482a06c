#pragma once
// The solved banner's share button (ShareResult): puts the spoiler-free result of the crossword
// just solved (ShareResultText) on the clipboard and says so in place of the banner's title for a
// few seconds (ShareStatus), or says that it could not.
//
// A part of the game screen's banner; its node owns it. The level in play, the texts, the
// scheduler and the title outlive it; `copy` may be empty (nothing to copy to: it says so).

#include <functional>
#include <string>

#include "engine/core/FrameScheduler.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class Button;
class ILevelInPlay;
class LocalizationSystem;
class Node;
class Text;
class UIText_Localized;
struct RectF;

struct ShareResultLinks {
  ILevelInPlay& levels;
  const LocalizationSystem& localization;
  FrameScheduler& scheduler;
  // The crossword's name as the game screen's title shows it.
  const Text* title = nullptr;
  // Puts a text on the clipboard; true when it is there.
  std::function<bool(const std::string&)> copy;
};

class UIButton_ShareResult : public UIBehaviour_Component {
 public:
  static constexpr double kStatusSeconds = 3.0;

  // Builds the button at `rect` of `banner`, and its status over `bannerTitle`.
  static UIButton_ShareResult& Build(Node& banner, const RectF& rect, Node& bannerTitle, ShareResultLinks links);

  UIButton_ShareResult(ShareResultLinks links, Button& button, Node& bannerTitle, Node& status,
                       UIText_Localized& statusText);

  void Activated() override;
  void Deactivated() override;
  // Copies the result of the crossword in play, when it is solved.
  void Share();

 protected:
  void OnDestroy() override;

 private:
  void ShowStatus(bool shown);

  ShareResultLinks _links;
  Button& _button;
  Node& _bannerTitle;
  Node& _status;
  UIText_Localized& _statusText;
  RoutineHandle _hideStatus = 0;
};

}  // namespace cw
