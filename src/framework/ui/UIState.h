#pragma once
// UI states: the names of what the player can be looking at. A screen state (UIState) stands for
// a full screen; a popup state (UIStatePopup) for a popup shown above the current screen. A
// passive popup (UIStatePassivePopup) is a popup that opens over another popup without closing
// it, such as a small notice above a dialog. States are shared objects that live for the run;
// the UI system's history points at them.

#include <functional>
#include <string>

namespace cw {

class UISystem;

class UIStateBase {
 public:
  UIStateBase(std::string name, UISystem& uiSystem) : _name(std::move(name)), _uiSystem(uiSystem) {}
  virtual ~UIStateBase() = default;
  UIStateBase(const UIStateBase&) = delete;
  UIStateBase& operator=(const UIStateBase&) = delete;

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] virtual bool IsPopup() const = 0;
  [[nodiscard]] virtual bool IsPassive() const { return false; }

  // Shows this state: a forward state change of its UI system.
  void Activate();

  // What the player's back (Escape on the desktop, the device's back key) does while this state
  // is current. Without one a popup closes (UISystem::OnBack) and a screen stays.
  void SetBackAction(std::function<void()> action) { _backAction = std::move(action); }
  void OnBackPressed();

 private:
  std::string _name;
  UISystem& _uiSystem;
  std::function<void()> _backAction;
};

class UIState : public UIStateBase {
 public:
  using UIStateBase::UIStateBase;
  [[nodiscard]] bool IsPopup() const override { return false; }
};

class UIStatePopup : public UIStateBase {
 public:
  using UIStateBase::UIStateBase;
  [[nodiscard]] bool IsPopup() const override { return true; }
};

class UIStatePassivePopup : public UIStatePopup {
 public:
  using UIStatePopup::UIStatePopup;
  [[nodiscard]] bool IsPassive() const override { return true; }
};

}  // namespace cw
