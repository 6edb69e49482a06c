/*
 * Keeps the current UI state and a back history of raw state pointers, and tells listeners when
 * the state moves. Forward moves enter through UIStateBase::Activate and ChangeState; back moves
 * trim the history first and then pick their target from what is left. Both end in
 * HandleStateChange, which updates history and current state before raising onStateChanged, so a
 * listener calling IsShown there gets the new picture.
 */
#include "framework/ui/UISystem.h"

#include <algorithm>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"

namespace cw {

void UIStateBase::Activate() { _uiSystem.ChangeState(*this, false); }

void UIStateBase::OnBackPressed() {
  // A back action replaces the default entirely, so a popup that has one closes only if the action
  // does it. A screen without an action ignores back.
  if (_backAction)
    _backAction();
  else if (IsPopup())
    _uiSystem.OnBack();
}

UISystem::UISystem(FrameScheduler& scheduler, UISystemConfig configuration)
    : _OrbynSystem_Configurable<UISystemConfig>("UISystem", scheduler, std::move(configuration), "UISystemConfig"),
      _emptyPopup(std::make_unique<UIStatePopup>("EmptyPopup", *this)) {}

void UISystem::Initialize() {
  _OrbynSystem::Initialize();
  MarkInitialized();
}

bool UISystem::ResetsHistory(const UIStateBase& state) const {
  const auto& resets = config.resetHistoryForStates;
  return std::find(resets.begin(), resets.end(), &state) != resets.end();
}

void UISystem::ChangeState(UIStateBase& state, bool viaBack) {
  // Clearing comes first so the new state becomes the sole history entry. Back moves skip it, as
  // their target was just taken from that history.
  if (!viaBack && ResetsHistory(state)) _history.clear();
  HandleStateChange(state, viaBack);
}

void UISystem::HandleStateChange(UIStateBase& newState, bool viaBack) {
  onStateWillChange.Invoke(&newState);
  if (!viaBack) {
    // The empty popup is never appended, so an empty history, not an entry, stands for having
    // nothing to go back to.
    if (&newState != _emptyPopup.get()) {
      _history.push_back(&newState);
    } else if (_currentState && _currentState->IsPopup()) {
      auto last = std::find(_history.rbegin(), _history.rend(), _currentState);
      // A reverse iterator's base() lies one element past it, so next(last).base() is the element
      // itself: in S P with P current, P goes and S stays.
      if (last != _history.rend()) _history.erase(std::next(last).base());
    }
  }
  CustomAnalyticsShortcuts::LogEvent(
      "screen_change",
      {Parameter("from", _currentState ? _currentState->Name() : std::string()), Parameter("to", newState.Name())});
  UIStateBase* previous = _currentState;
  _currentState = &newState;
  onStateChanged.Invoke(&newState, newState.IsPopup());
  onStatesWillTransition.Invoke(previous, &newState);
}

void UISystem::OnBack() {
  if (config.removeStateLoops) RemoveStateLoops();
  RemoveLastPopupState();
  HandleStateChange(_history.empty() ? *_emptyPopup : *_history.back(), true);
}

void UISystem::OnBack_Screen() {
  auto isScreen = [](const UIStateBase* s) { return !s->IsPopup(); };
  auto last = std::find_if(_history.rbegin(), _history.rend(), isScreen);
  if (last == _history.rend()) return;
  auto before = std::find_if(std::next(last), _history.rend(), isScreen);
  // Without a screen to return to, the current screen stays in the history: nothing changes.
  if (before == _history.rend()) return;
  // Copied before the erase, which can invalidate the iterator `before`.
  UIStateBase* target = *before;
  _history.erase(std::next(last).base());
  HandleStateChange(*target, true);
}

void UISystem::OnBackPressed() {
  if (_currentState && _currentState != _emptyPopup.get()) _currentState->OnBackPressed();
}

void UISystem::OnBackAll() {
  RemoveAllPopups();
  HandleStateChange(_history.empty() ? *_emptyPopup : *_history.back(), true);
}

void UISystem::ClearAllPopups() {
  // Activating first takes the current popup out of the history while its listeners run; the
  // remaining popups are dropped afterwards without further events.
  _emptyPopup->Activate();
  RemoveAllPopups();
}

void UISystem::RemoveLastState() {
  if (!_history.empty()) _history.pop_back();
}

void UISystem::RemoveLastPopupState() {
  auto last = std::find_if(_history.rbegin(), _history.rend(), [](const UIStateBase* s) { return s->IsPopup(); });
  if (last != _history.rend()) _history.erase(std::next(last).base());
}

void UISystem::RemoveAllPopups() {
  std::erase_if(_history, [](const UIStateBase* s) { return s->IsPopup(); });
}

void UISystem::RemoveStateLoops() {
  for (;;) {
    bool cut = false;
    for (std::size_t i = 0; i < _history.size() && !cut; ++i) {
      // For A B A B, the first A matches index 2, so indexes 0 and 1 go and A B remains. The scan
      // then restarts, and since a cut removes at least one entry, it ends with no duplicates.
      auto again = std::find(_history.begin() + static_cast<std::ptrdiff_t>(i) + 1, _history.end(), _history[i]);
      if (again == _history.end()) continue;
      // The earlier occurrence and everything up to the later one go; the later one stays.
      _history.erase(_history.begin() + static_cast<std::ptrdiff_t>(i), again);
      cut = true;
    }
    if (!cut) return;
  }
}

std::vector<const UIStateBase*> UISystem::ShownStates() const {
  std::vector<const UIStateBase*> shown;
  if (!_currentState) return shown;
  if (!_currentState->IsPopup()) {
    shown.push_back(_currentState);
    return shown;
  }
  if (_currentState != _emptyPopup.get()) shown.push_back(_currentState);

  // The popups a passive popup sits on stay open, down to the first ordinary popup.
  auto below = std::find(_history.rbegin(), _history.rend(), _currentState);
  // A current state missing from the history, as the empty popup is, starts the walk at the newest
  // entry.
  below = below == _history.rend() ? _history.rbegin() : std::next(below);
  for (bool passive = _currentState->IsPassive(); passive && below != _history.rend(); ++below) {
    if (!(*below)->IsPopup()) break;
    shown.push_back(*below);
    // The popup just added decides whether to go on: with S P1 P2 and only P2 passive and current,
    // the result is P2, P1, S.
    passive = (*below)->IsPassive();
  }

  auto screen = std::find_if(_history.rbegin(), _history.rend(), [](const UIStateBase* s) { return !s->IsPopup(); });
  if (screen != _history.rend()) shown.push_back(*screen);
  return shown;
}

bool UISystem::IsShown(const UIStateBase& state) const {
  auto shown = ShownStates();
  return std::find(shown.begin(), shown.end(), &state) != shown.end();
}

}  // namespace cw
