/*
 * Shows the lines of a LoadingAnimation over the panels while work runs. Watch starts a task that
 * calls Refresh each frame and ends itself once the status is hidden, so it has to be called again
 * for the next status shown. Refresh copies the state into the nodes, and the busy callback
 * decides between a turning spinner and a Close button.
 */
#include "tools/scene/UI_StatusPanel.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/scene/ToolLook.h"

namespace cw {

// The busy callback is called unchecked, so it must hold a function.
UI_StatusPanel::UI_StatusPanel(LoadingAnimation& status, FrameScheduler& scheduler, std::function<bool()> isBusy)
    : _status(status), _scheduler(scheduler), _isBusy(std::move(isBusy)) {}

void UI_StatusPanel::OnCreate() {
  using namespace toollook;
  Node& root = GetNode();
  _container = &root.CreateChild("Container");
  _container->Stretch();
  _container->AddComponent<Image>(Color::Rgba(0x061A3CB0));  // the panels below take no taps meanwhile
  Node& card = Card(*_container, "Card", {24.0f, 120.0f, look::kCanvasWidth - 48.0f, 720.0f});
  _title = &Caption(card, "Title", {84.0f, 22.0f, 300.0f, 40.0f}, "Working", 28, look::kInk, TextAlign::Left, "Bold");
  _image = &look::Place(card, "Spinner", {24.0f, 22.0f, 40.0f, 40.0f});
  // Turning about the middle keeps the disc in place; the off-centre notch makes the turn visible.
  _image->SetPivot({0.5f, 0.5f});
  _image->SetRect({24.0f, 22.0f, 40.0f, 40.0f});
  _image->AddComponent<Image>(look::kAccent, ImageShape::Ellipse);
  Node& notch = look::Place(*_image, "Notch", {15.0f, 2.0f, 10.0f, 14.0f});
  notch.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 4.0f);

  Node& lines = look::Place(card, "Lines", {24.0f, 80.0f, look::kCanvasWidth - 96.0f, 540.0f});
  TextStyle style = look::Style("Regular", 19, TextAlign::Left);
  style.verticalAlign = TextVerticalAlign::Top;
  style.wrap = true;
  _statusText = &lines.AddComponent<Text>("", style, look::kInk);
  _statusText->SetAutoSize(11);
  _close = &LabelledButton(card, "Close", {24.0f, 636.0f, look::kCanvasWidth - 96.0f, 60.0f}, "Close");
  _close->onClick.Subscribe(this, [this] {
    // Refreshing straight after Hide removes the panel now, and the frame task then sees the
    // hidden status and stops.
    if (!_isBusy()) _status.Hide();
    Refresh(0.0);
  });
  Refresh(0.0);
}

void UI_StatusPanel::Watch() {
  Refresh(0.0);
  // One task at a time: a second would overwrite the id, and OnDestroy could no longer kill the
  // first.
  if (_everyFrame) return;
  _lastTime = _scheduler.Time();
  _everyFrame = _scheduler.EveryFrame([this] {
    const double now = _scheduler.Time();
    Refresh(now - _lastTime);
    _lastTime = now;
    // Tested after Refresh, so the last run still hides the container. The id is zeroed so that a
    // later Watch can start a new task.
    if (_status.IsShown()) return true;
    _everyFrame = 0;
    return false;
  });
}

void UI_StatusPanel::OnDestroy() {
  // The task captures this panel and must not run after it is gone.
  if (_everyFrame) _scheduler.Kill(_everyFrame);
  _everyFrame = 0;
}

void UI_StatusPanel::Refresh(double dt) {
  const bool shown = _status.IsShown();
  if (_container->ActiveSelf() != shown) _container->SetActive(shown);
  if (!shown) return;
  std::string text = _status.Text();
  if (text != _shownText) {
    _shownText = text;
    _statusText->SetText(text);
  }
  const bool busy = _isBusy();
  // Close is shown exactly when not busy, so equal values mean it has to flip.
  if (_close->GetNode().ActiveSelf() == busy) _close->GetNode().SetActive(!busy);
  _title->SetText(busy ? "Working" : "Status");
  // A step of 0 leaves the spinner still, and fmod keeps the angle within one turn: 350 plus 18
  // becomes 8.
  if (busy && dt > 0.0)
    _image->SetLocalRotation(std::fmod(_image->LocalRotation() + _rotationSpeed * static_cast<float>(dt), 360.0f));
}

}  // namespace cw
