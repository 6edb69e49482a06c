/*
 * Asks for a path in a dialog and hands the answer to a callback. Open stores the callback and
 * shows the dialog; Confirm and Cancel, reached by buttons or keys, both end in Close, which
 * passes on the path or nothing. The stored callback doubles as the open flag, so Open needs one
 * that holds a function: with an empty one neither Confirm nor Cancel would close the dialog.
 */
#include "tools/scene/UI_PathDialog.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/scene/ToolLook.h"
#include "tools/scene/UI_TextInput.h"

namespace cw {

namespace {

std::string Trimmed(const std::string& text) {
  // isspace is undefined for negative values, which a plain char can hold in non-ASCII text, hence
  // the cast.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  // For " a b " the ends are 1 and 4, giving "a b". In an all-blank text first is the end and last
  // the beginning, so the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

UI_PathDialog::UI_PathDialog(TextInputFocus& focus) : _focus(focus) {}

void UI_PathDialog::OnCreate() {
  using namespace toollook;
  Node& root = GetNode();
  root.AddComponent<Image>(Color::Rgba(0x061A3CB0));  // dims and blocks the panels below
  Node& card = Card(root, "Card", {30.0f, 300.0f, look::kCanvasWidth - 60.0f, 330.0f});
  _title = &Caption(card, "Title", {28.0f, 18.0f, 424.0f, 30.0f}, "", 20, look::kMutedInk);
  _promptText = &Caption(card, "Prompt", {28.0f, 48.0f, 424.0f, 44.0f}, "", 30, look::kInk, TextAlign::Left, "Bold");

  Node& field = look::Place(card, "PathField", {28.0f, 112.0f, 424.0f, 64.0f});
  auto& background = field.AddComponent<Image>(look::kRowFill, ImageShape::RoundedRectangle, 12.0f);
  Node& label = field.CreateChild("Text");
  label.Stretch(16.0f, 0.0f, 16.0f, 0.0f);
  auto& text = label.AddComponent<Text>("", look::Style("Regular", 24, TextAlign::Left), look::kInk);
  text.SetAutoSize(11);
  _input = &field.AddComponent<UI_TextInput>(_focus, background, text, "Type a path");
  _input->onSubmit = [this] { Confirm(); };
  _input->onCancel = [this] { Cancel(); };
  _hint = &Caption(card, "Hint", {28.0f, 182.0f, 424.0f, 28.0f}, "", 18, look::kMutedInk);

  LabelledButton(card, "Cancel", {28.0f, 236.0f, 200.0f, 64.0f}, "Cancel", kQuietButton, look::kInk)
      .onClick.Subscribe(this, [this] { Cancel(); });
  LabelledButton(card, "OK", {252.0f, 236.0f, 200.0f, 64.0f}, "Select").onClick.Subscribe(this, [this] { Confirm(); });
  root.SetActive(false);
}

void UI_PathDialog::Open(const std::string& prompt, const std::string& initialPath, Callback onClosed,
                         const std::string& title) {
  // Runs before the new callback is stored; otherwise the earlier caller would never hear that its
  // question was dropped.
  if (IsOpen()) Cancel();
  _prompt = prompt;
  _onClosed = std::move(onClosed);
  _title->SetText(title);
  _promptText->SetText(prompt);
  _hint->SetText("Enter confirms, Escape cancels");
  _input->SetValue(initialPath);
  GetNode().SetActive(true);
  GetNode().SetAsLastSibling();
  _input->Focus();
}

void UI_PathDialog::Confirm() {
  if (!IsOpen()) return;
  std::string path = Trimmed(_input->Value());
  // A blank path keeps the dialog open and its callback waiting; only the hint changes, until the
  // next Open resets it.
  if (path.empty()) {
    _hint->SetText("Type a path first");
    return;
  }
  Close(path);
}

void UI_PathDialog::Cancel() {
  if (IsOpen()) Close(std::nullopt);
}

void UI_PathDialog::Close(const std::optional<std::string>& result) {
  // The callback may open the dialog again (a second question), so it is taken first.
  Callback done = std::move(_onClosed);
  // A moved-from std::function has an unspecified state, so clearing it is what makes IsOpen
  // false.
  _onClosed = nullptr;
  _focus.Focus(nullptr);
  GetNode().SetActive(false);
  // Comes last because a callback that reopens the dialog would otherwise have its focus cleared
  // and its node hidden again by the two steps above.
  if (done) done(result);
}

}  // namespace cw
