#include "shell/UIBehaviour_Home.h"

#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/time/SimpleCountdownTimerView.h"
#include "shell/ShellLook.h"

namespace cw {

void UIBehaviour_Home::OnCreate() {
  Node& node = GetNode();
  Node* existing = node.FindChild("Content");
  Node& contentNode = existing ? *existing : node.CreateChild("Content");
  contentNode.Stretch();
  content = &contentNode;
  Build(contentNode);
  UIBehaviour::OnCreate();
}

void UIBehaviour_Home::Build(Node& root) {
  using namespace look;
  Node& title = Place(root, "Title", {kMargin, 96.0f, kCanvasWidth - 2 * kMargin, 80.0f});
  title.AddComponent<Text>("Crosswise", Style("Bold", 64, TextAlign::Center), Color::White());

  Node& date = Place(root, "Date", {kMargin, 180.0f, kCanvasWidth - 2 * kMargin, 36.0f});
  _date = &date.AddComponent<Text>("", Style("Regular", 26, TextAlign::Center), kSoftWhite);

  // Today's card.
  Node& card = Place(root, "TodayCard", {kMargin, 260.0f, kCanvasWidth - 2 * kMargin, 470.0f});
  auto& cardImage = card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f);
  cardImage.SetDropEdge(6.0f, kCardShadow);
  Node& heading = Place(card, "Heading", {32.0f, 28.0f, kCanvasWidth - 2 * kMargin - 64.0f, 40.0f});
  heading.AddComponent<Text>(_links.localization.Localize("daily_challenge"), Style("Bold", 32, TextAlign::Left), kInk);
  Node& countdown = Place(card, "Countdown", {32.0f, 74.0f, kCanvasWidth - 2 * kMargin - 64.0f, 30.0f});
  auto& countdownText = countdown.AddComponent<Text>("", Style("Medium", 22, TextAlign::Left), kAccent);
  countdown.AddComponent<SimpleCountdownTimerView>(_links.localization, _links.nextPuzzleTimer, "next_puzzle_in",
                                                   &countdownText);

  const char* types[] = {"Classic", "Mini", "Mastery"};
  const Color badges[] = {kAccent, kGreen, kPurple};
  float y = 128.0f;
  for (int i = 0; i < 3; ++i) {
    float width = kCanvasWidth - 2 * kMargin - 48.0f;
    Node& row = Place(card, std::string("Puzzle") + types[i], {24.0f, y, width, 100.0f});
    auto& rowImage = row.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 20.0f);
    auto& button = row.AddComponent<Button>();
    button.SetTargetGraphic(&rowImage);
    Node& badge = Place(row, "Badge", {18.0f, 18.0f, 64.0f, 64.0f});
    badge.AddComponent<Image>(badges[i], ImageShape::RoundedRectangle, 18.0f);
    Node& letter = Place(badge, "Letter", {0.0f, 0.0f, 64.0f, 64.0f});
    auto& letterText = letter.AddComponent<Text>(std::string(1, types[i][0]), Style("Bold", 34, TextAlign::Center),
                                                 Color::White());
    letterText.SetAlignment(TextAlign::Center, TextVerticalAlign::Middle);
    Node& name = Place(row, "Type", {100.0f, 18.0f, width - 120.0f, 34.0f});
    std::string key = types[i];
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    name.AddComponent<Text>(_links.localization.Localize(key), Style("Bold", 28, TextAlign::Left), kInk);
    Node& sub = Place(row, "Subtitle", {100.0f, 54.0f, width - 120.0f, 28.0f});
    auto& subText = sub.AddComponent<Text>("", Style("Regular", 21, TextAlign::Left), kMutedInk);
    subText.SetAutoSize(15);
    _rows.emplace_back(types[i], &subText);
    y += 112.0f;
  }

  Node& footer = Place(root, "Footer", {kMargin, 790.0f, kCanvasWidth - 2 * kMargin, 34.0f});
  footer.AddComponent<Text>(_links.localization.Localize("home_tagline"), Style("Medium", 22, TextAlign::Center), kSoftWhite);
}

void UIBehaviour_Home::OnOpened() {
  UIBehaviour::OnOpened();
  if (_links.contentChanged) _links.contentChanged->Subscribe(this, &UIBehaviour_Home::ReloadView);
  ReloadView();
}

void UIBehaviour_Home::OnClosed() {
  if (_links.contentChanged) _links.contentChanged->Unsubscribe(this, &UIBehaviour_Home::ReloadView);
  UIBehaviour::OnClosed();
}

void UIBehaviour_Home::OnDestroy() {
  if (_links.contentChanged) _links.contentChanged->Unsubscribe(this, &UIBehaviour_Home::ReloadView);
  UIBehaviour::OnDestroy();
}

void UIBehaviour_Home::ReloadView() {
  if (_date && _links.todayText) _date->SetText(_links.todayText());
  for (auto& [type, text] : _rows) {
    std::string title = _links.todayTitle ? _links.todayTitle(type) : std::string();
    text->SetText(title.empty() ? _links.localization.Localize("daily_waiting_download") : title);
  }
}

}  // namespace cw
