/*
 * Shows a purchase question as a sheet at the bottom of the screen and reports the choice through
 * a callback. OnCreate builds the sheet hidden, ShowConfirmation fills and shows it, and Answer
 * hides it and passes on the result. The stored callback marks an open question: it is taken out
 * before it is called, so each question gets at most one answer.
 */
#include "economy/store/UI_StoreSheet.h"

#include "board/ScreenLook.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {

namespace {

constexpr float kButtonWidth = 300.0f;
constexpr float kButtonHeight = 60.0f;

}  // namespace

UI_StoreSheet& UI_StoreSheet::Create(Node& parent, Texts texts) {
  Node& node = parent.CreateChild("StoreSheet");
  node.Stretch();
  node.SetSortingOrder(kSortingOrder);
  return node.AddComponent<UI_StoreSheet>(std::move(texts));
}

void UI_StoreSheet::OnCreate() {
  using namespace look;
  Node& content = GetNode().CreateChild("Content");
  content.Stretch();
  // The backdrop takes every tap outside the sheet: nothing below can be pressed.
  Node& backdrop = content.CreateChild("Backdrop");
  backdrop.Stretch();
  CoverCanvas(backdrop);
  backdrop.AddComponent<Image>(Color::Rgba(0x07142CB0));

  Node& sheet = content.CreateChild("Sheet");
  sheet.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  sheet.SetPivot({0.5f, 1.0f});
  // The rounded corners at the bottom hang below the canvas: only the top ones show.
  sheet.SetSizeDelta({0.0f, kSheetHeight + 32.0f});
  sheet.SetAnchoredPosition({0.0f, 32.0f});
  sheet.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 32.0f);
  Node& handle = Place(sheet, "Handle", {(kCanvasWidth - 64.0f) / 2.0f, 12.0f, 64.0f, 6.0f});
  handle.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 3.0f);

  Node& title = Place(sheet, "StoreTitle", {kMargin, 36.0f, kCanvasWidth - 2.0f * kMargin, 44.0f});
  _title = &title.AddComponent<Text>("", Style("Bold", 30, TextAlign::Center), kInk);
  _title->SetAutoSize(20);
  Node& price = Place(sheet, "StorePrice", {kMargin, 84.0f, kCanvasWidth - 2.0f * kMargin, 52.0f});
  _price = &price.AddComponent<Text>("", Style("Black", 40, TextAlign::Center), kAccent);

  auto button = [&](const char* name, float top, Color fill, Color ink, const std::string& label) -> Button& {
    Node& node = Place(sheet, name, {(kCanvasWidth - kButtonWidth) / 2.0f, top, kButtonWidth, kButtonHeight});
    auto& image = node.AddComponent<Image>(fill, ImageShape::RoundedRectangle, kButtonHeight / 2.0f);
    auto& b = node.AddComponent<Button>();
    b.SetTargetGraphic(&image);
    Node& text = Place(node, "Label", {0.0f, 0.0f, kButtonWidth, kButtonHeight});
    text.AddComponent<Text>(label, Style("Bold", 26, TextAlign::Center), ink);
    return b;
  };
  // The buttons are 60 high, so this one ends at 216 and the cancel button follows 12 below.
  button("StoreConfirm", 156.0f, kGreen, Color::White(), _texts.confirm).onClick.Subscribe(this, &UI_StoreSheet::Confirm);
  button("StoreCancel", 228.0f, kRowFill, kMutedInk, _texts.cancel).onClick.Subscribe(this, &UI_StoreSheet::Cancel);

  content.SetActive(false);
  _content = &content;
}

// Needs the nodes from OnCreate. The old question is answered before the new texts are set,
// because Answer hides the content that is shown again here.
void UI_StoreSheet::ShowConfirmation(const Product& product, std::function<void(bool confirmed)> onChoice) {
  // A sheet still up for another product is cancelled: one answer per question.
  if (_onChoice) Answer(false);
  _title->SetText(product.title);
  _price->SetText(product.priceText);
  _content->SetActive(true);
  _onChoice = std::move(onChoice);
}

void UI_StoreSheet::Answer(bool confirmed) {
  // Hidden before the callback runs; the other way round, a new question asked from inside it
  // would be hidden at once.
  _content->SetActive(false);
  // Moved out first: the store may ask again from inside the callback.
  auto onChoice = std::move(_onChoice);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly;
  // ShowConfirmation tests it.
  _onChoice = nullptr;
  if (onChoice) onChoice(confirmed);
}

// Returns true when the sheet used up the back press by declining, and false when it was not
// shown, leaving the press to the caller.
bool UI_StoreSheet::Back() {
  if (!Shown()) return false;
  Answer(false);
  return true;
}

// A question still open is declined, so that the asker is not left waiting. Unlike Answer, this
// does not touch the content node during destruction.
void UI_StoreSheet::OnDestroy() {
  auto onChoice = std::move(_onChoice);
  _onChoice = nullptr;
  if (onChoice) onChoice(false);
}

}  // namespace cw
