/*
 * Tracks whether a persisted value still matches its stored text, and tells subscribers and
 * storage about it. A set goes through MarkChanged, which marks the variable dirty and queues one
 * next-frame notification; ForceSerialize notifies at once, and the delayed forms end in it.
 * Serialized_Save and Serialized_Load reach the value through the subclass's SerializeValue and
 * DeserializeValue and share _serialized, the last text, which a clean variable returns without
 * serialising again.
 */
#include "framework/variables/ReactiveVariable.h"

#include <algorithm>
#include <exception>

#include "framework/AbstractLogger.h"

namespace cw {

_ReactiveVariable::_ReactiveVariable(FrameScheduler& scheduler, VariableSettings settings)
    : _scheduler(scheduler), _settings(std::move(settings)) {}

_ReactiveVariable::~_ReactiveVariable() {
  // The queued callbacks capture this, so none may stay scheduled once the variable is gone.
  if (_pendingNotification) _scheduler.Kill(_pendingNotification);
  for (RoutineHandle handle : _delayedSaves) _scheduler.Kill(handle);
}

void _ReactiveVariable::Load() { _loaded = true; }

void _ReactiveVariable::Unload() { _loaded = false; }

void _ReactiveVariable::MarkChanged() {
  _isDirty = true;
  QueueNotification();
}

void _ReactiveVariable::QueueNotification() {
  if (_pendingNotification) return;  // one notification per frame, however many sets
  _pendingNotification = _scheduler.NextFrame([this] { DeliverNotification(); });
}

void _ReactiveVariable::DeliverNotification() {
  // Cleared before the subscribers run: if one of them sets the value again, QueueNotification
  // must see no pending handle, or that change would go unannounced.
  _pendingNotification = 0;
  _onValueChanged.Invoke();
}

void _ReactiveVariable::ForceSerialize() {
  _isDirty = true;
  // Subscribers hear about the value now; a notification still queued for it would only repeat it.
  if (_pendingNotification) {
    _scheduler.Kill(_pendingNotification);
    _pendingNotification = 0;
  }
  _onValueChanged.Invoke();
}

RoutineHandle _ReactiveVariable::ScheduleForceSerialize(double seconds) {
  // Drops handles of calls that have already ended, so the list does not grow with every save.
  std::erase_if(_delayedSaves, [this](RoutineHandle handle) { return !_scheduler.IsRunning(handle); });
  RoutineHandle handle = _scheduler.CallAfter(seconds, [this] { ForceSerialize(); });
  _delayedSaves.push_back(handle);
  return handle;
}

void _ReactiveVariable::ForceSerializeWithin(double seconds) {
  // With 2 seconds, calls at 0, 0.5 and 1.5 give one save at 2; a call at 3 then schedules the
  // next for 5.
  if (_keptDelayedSave && _scheduler.IsRunning(_keptDelayedSave)) return;
  _keptDelayedSave = ScheduleForceSerialize(seconds);
}

bool _ReactiveVariable::TakePendingSaves() {
  bool pending = false;
  for (RoutineHandle handle : _delayedSaves) {
    if (!_scheduler.IsRunning(handle)) continue;
    _scheduler.Kill(handle);
    pending = true;
  }
  _delayedSaves.clear();
  _keptDelayedSave = 0;
  if (pending) _isDirty = true;
  return pending;
}

const std::string& _ReactiveVariable::Serialized_Save() {
  if (_isDirty || !_hasSerialized) {
    try {
      _serialized = SerializeValue();
      _hasSerialized = true;
      _isDirty = false;
    } catch (const std::exception& e) {
      // Matters for a clean variable that has never been serialised: the flag makes the next save
      // try again.
      _isDirty = true;
      FrameworkLogger::Exception(e, LogSeverity::Error, "variable \"" + Key() + "\": cannot serialise its value");
    }
  }
  _onSave.Invoke();
  return _serialized;
}

bool _ReactiveVariable::Serialized_Load(std::string_view text) {
  bool read = true;
  bool replaced = false;
  try {
    DeserializeValue(text);
  } catch (const std::exception& e) {  // SerializationError, or whatever a record's from_json throws
    read = false;
    replaced = ReplaceUnreadableStoredValue();
    FrameworkLogger::Log(
        [&] {
          return "variable \"" + Key() + "\": the stored text cannot be read (" + e.what() +
                 (replaced ? "); its default is used and stored in its place"
                           : "); keeping its value, and the stored text until the value changes");
        },
        LogSeverity::Error);
  }
  // Either way the stored text is what storage holds for this key: keep it as the last text, so
  // a save of the unchanged variable writes back exactly what was there.
  _serialized = std::string(text);
  _hasSerialized = true;
  // After a replacement the value no longer matches the kept text, so the next save must serialise
  // it anew.
  _isDirty = replaced;
  if (read || replaced) QueueNotification();
  return read;
}

bool _ReactiveVariable::SetFromText(std::string_view text, std::string* error) {
  try {
    DeserializeValue(text);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  MarkChanged();
  return true;
}

}  // namespace cw
