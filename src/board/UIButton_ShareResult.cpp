/*
 * Builds a share button with a hidden status text and swaps that text with the banner's title
 * after a tap. Build wires the nodes and creates the component; the click handler is subscribed
 * only between Activated and Deactivated. Share copies the result, picks the message by the
 * outcome and starts a timer, and ShowStatus is the one place that switches between title and
 * status.
 */
#include "board/UIButton_ShareResult.h"

#include "board/ScreenLook.h"
#include "board/ShareResult.h"
#include "board/StarsHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/UIText_Localized.h"
#include "levels/LevelInPlay.h"
#include "model/GameLevelData.h"

namespace cw {

UIButton_ShareResult& UIButton_ShareResult::Build(Node& banner, const RectF& rect, Node& bannerTitle,
                                                  ShareResultLinks links) {
  Node& node = look::Place(banner, "ShareResult", rect);
  auto& image = node.AddComponent<Image>(look::kAccent, ImageShape::RoundedRectangle, rect.h / 2.0f);
  auto& button = node.AddComponent<Button>();
  button.SetTargetGraphic(&image);
  Node& label = look::Place(node, "Label", {0.0f, 0.0f, rect.w, rect.h});
  AddLocalizedText(label, links.localization, "share_result", look::Style("Bold", 20, TextAlign::Center),
                   Color::White())
      .SetAutoSize(12);
  Node& status = banner.CreateChild("ShareStatus");
  status.SetPivot({0.0f, 0.0f});
  // The status starts at 24 and ends 8 short of the button: with rect.x at 300 it is 268 wide and
  // ends at 292.
  status.SetRect({24.0f, rect.y, rect.x - 32.0f, bannerTitle.Size().height});
  Text& statusText = AddLocalizedText(status, links.localization, "share_copied",
                                      look::Style("Bold", 24, TextAlign::Center), look::kInk);
  statusText.SetAutoSize(14);
  status.SetActive(false);
  // Relies on AddLocalizedText having put a UIText_Localized on the node; Share needs it to change
  // the key later.
  auto& localized = *status.GetComponent<UIText_Localized>();
  return node.AddComponent<UIButton_ShareResult>(std::move(links), button, bannerTitle, status, localized);
}

UIButton_ShareResult::UIButton_ShareResult(ShareResultLinks links, Button& button, Node& bannerTitle, Node& status,
                                           UIText_Localized& statusText)
    : _links(std::move(links)), _button(button), _bannerTitle(bannerTitle), _status(status), _statusText(statusText) {}

void UIButton_ShareResult::Activated() {
  UIBehaviour_Component::Activated();
  _button.onClick.Subscribe(this, &UIButton_ShareResult::Share);
}

void UIButton_ShareResult::Deactivated() {
  UIBehaviour_Component::Deactivated();
  _button.onClick.Unsubscribe(this, &UIButton_ShareResult::Share);
  ShowStatus(false);
}

void UIButton_ShareResult::OnDestroy() {
  // The pending callback captures this, so it must be killed before the component goes away.
  _links.scheduler.Kill(_hideStatus);
  _hideStatus = 0;
  UIBehaviour_Component::OnDestroy();
}

void UIButton_ShareResult::Share() {
  const auto& level = _links.levels.ActiveLevelData();
  // With no level or an unsolved one, nothing is copied and no status appears.
  if (!level || !level->IsCompleted()) return;
  const std::string name = _links.title ? _links.title->GetText() : std::string();
  const std::string text = ShareResultText(name, level->T, level->S, StarsHandler::kMaxStars, *level);
  // An empty copy function counts as a failure, so the player still gets a message.
  const bool copied = _links.copy && _links.copy(text);
  _statusText.SetKey(copied ? "share_copied" : "share_failed");
  ShowStatus(true);
  // A second tap restarts the wait: taps at 0 and 2 seconds hide the status at 5, not at 3.
  _links.scheduler.Kill(_hideStatus);
  _hideStatus = _links.scheduler.CallAfter(kStatusSeconds, [this] {
    _hideStatus = 0;
    ShowStatus(false);
  });
}

// Title and status share the same place in the banner, so exactly one of them is active after each
// call.
void UIButton_ShareResult::ShowStatus(bool shown) {
  _status.SetActive(shown);
  _bannerTitle.SetActive(!shown);
}

}  // namespace cw
