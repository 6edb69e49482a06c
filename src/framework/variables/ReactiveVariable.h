#pragma once
// Persisted reactive variables: every piece of state the game keeps between runs, and every
// tunable value, lives in one. A variable holds its value, knows its storage key and the storage
// set that saves it (its file id), and tells subscribers when the value changed.
//
// Setting the value stores it at once and marks the variable dirty; the value-changed
// notification is queued and delivered at the next frame, once however often the value was set
// in between. ForceSerialize() is for values changed in place (a dictionary entry, a list item):
// it marks the variable dirty and notifies at once. The storage system reads and writes the
// variable through Serialized_Load / Serialized_Save.
//
// Variables are shared objects created once in src/app with their configuration record and the
// frame scheduler, which must outlive them; subscribers unsubscribe before they go away.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"

namespace cw {

inline constexpr std::string_view kDefaultFileId = "systems";

// What identifies a variable in storage; the non-typed part of its configuration.
struct VariableSettings {
  std::string key{};
  std::string fileId{kDefaultFileId};
  std::string cloudStorageKey{};
  bool langSpecific = false;
  std::string migrationKey{};
};

// A variable's configuration record (build configuration, never literals scattered in code):
//   IntVariable coins(scheduler, {.key = "coins", .defaultValue = 100, .fileId = "economy"});
// GCC 12 crashes (internal compiler error in nothrow_spec_p) on a braced record in a default
// member initializer when the value type is a class: `StringArrayVariable packs{s, {.key = "p"}};`
// as a class member. Name the type there (`StringArrayVariable::Config{.key = "p"}`) or
// initialise the member in the constructor.
template <class T>
struct VariableConfig {
  std::string key{};
  T defaultValue{};
  std::string fileId{kDefaultFileId};
  std::string cloudStorageKey{};
  bool langSpecific = false;
  // The key an older build stored this variable under; read when `key` itself is not stored.
  std::string migrationKey{};

  [[nodiscard]] VariableSettings Settings() const { return {key, fileId, cloudStorageKey, langSpecific, migrationKey}; }
};

class _ReactiveVariable {
 public:
  _ReactiveVariable(FrameScheduler& scheduler, VariableSettings settings);
  virtual ~_ReactiveVariable();
  _ReactiveVariable(const _ReactiveVariable&) = delete;
  _ReactiveVariable& operator=(const _ReactiveVariable&) = delete;

  [[nodiscard]] const std::string& Key() const { return _settings.key; }
  [[nodiscard]] const std::string& FileId() const { return _settings.fileId; }
  [[nodiscard]] const std::string& CloudStorageKey() const { return _settings.cloudStorageKey; }
  [[nodiscard]] bool LangSpecific() const { return _settings.langSpecific; }
  [[nodiscard]] const std::string& MigrationKey() const { return _settings.migrationKey; }
  [[nodiscard]] bool IsDirty() const { return _isDirty; }
  [[nodiscard]] bool IsLoaded() const { return _loaded; }

  // Value-changed subscriptions, identified by target and method (or owner and tag).
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void Subscribe(T* target, M method) {
    _onValueChanged.Subscribe(target, method);
  }
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void Unsubscribe(T* target, M method) {
    _onValueChanged.Unsubscribe(target, method);
  }
  void Subscribe(const void* owner, std::function<void()> callback, std::uint64_t tag = 0) {
    _onValueChanged.Subscribe(owner, std::move(callback), tag);
  }
  void Unsubscribe(const void* owner, std::uint64_t tag = 0) { _onValueChanged.Unsubscribe(owner, tag); }
  // The save notification, raised by every Serialized_Save().
  [[nodiscard]] SimpleEvent& OnSave() { return _onSave; }

  // The text to store: the value serialised anew when it is dirty, else the last text (which is
  // the stored text as loaded, even one that could not be read). Clears the dirty flag. When the
  // value cannot be serialised the error is logged, the variable stays dirty and the last text is
  // returned.
  const std::string& Serialized_Save();
  // Sets the value from stored text and takes that text as the last one; the variable is clean
  // afterwards. A text that cannot be read is logged with the key; the value stays as it was,
  // and the text is still kept, so saving writes it back unchanged until the value really
  // changes. Returns whether the text was read.
  bool Serialized_Load(std::string_view text);
  [[nodiscard]] const std::string& LastSerialized() const { return _serialized; }
  // Sets the value from text in the stored form, as a change (dirty, notified at the next frame):
  // the debug start option that puts a variable in a chosen state. False with `error` when the
  // text does not read; the value is unchanged then.
  bool SetFromText(std::string_view text, std::string* error);

  // The value becomes the configured default (as a set: dirty, notified at the next frame).
  virtual void SetDefaultValue() = 0;
  // Marks dirty and notifies subscribers now, without changing the value.
  void ForceSerialize();
  // Marks dirty only: for a change in place that may wait for the next save of the variable's set
  // (a save-all on pause or exit writes it) rather than cause one now.
  void MarkDirty() { _isDirty = true; }
  // The save-later idioms: ForceSerialize after `seconds`. Each call of the first schedules its
  // own. The second keeps the save it scheduled before while that is still pending, so a burst of
  // changes is written once, and no change waits longer than `seconds` however long the burst
  // goes on (a save put off again at every change would never come while the player types).
  RoutineHandle ScheduleForceSerialize(double seconds);
  void ForceSerializeWithin(double seconds);
  // For quitting: a save-later call still pending is dropped and the variable marked dirty in its
  // place, so the save of everything that follows writes the change now instead of never.
  // Returns whether one was pending.
  bool TakePendingSaves();

  // The load step, run when the game's shared objects are created (before storage loads);
  // subclasses extend it and call the base first. Unload is its mirror.
  virtual void Load();
  virtual void Unload();

 protected:
  // Subclasses call this after changing the value through a setter.
  void MarkChanged();
  [[nodiscard]] virtual std::string SerializeValue() const = 0;
  // Replaces the value by the reading of `text`; throws SerializationError and leaves the value
  // alone when it cannot be read.
  virtual void DeserializeValue(std::string_view text) = 0;
  // Called when the stored text does not read. The default keeps the value and the stored text, so
  // nothing stored is lost. A variable whose stored value cannot stand (the game language) may
  // take its default instead and return true: that is then stored at the next save.
  virtual bool ReplaceUnreadableStoredValue() { return false; }

  FrameScheduler& _scheduler;

 private:
  void QueueNotification();
  void DeliverNotification();

  VariableSettings _settings;
  SimpleEvent _onValueChanged;
  SimpleEvent _onSave;
  bool _isDirty = false;
  bool _hasSerialized = false;
  bool _loaded = false;
  std::string _serialized;
  RoutineHandle _pendingNotification = 0;
  RoutineHandle _keptDelayedSave = 0;
  std::vector<RoutineHandle> _delayedSaves;
};

// A variable of value type T with serializer S (a _CustomSerializer<T>).
template <class T, class S>
class _ReactiveVariable_CustomSerialized : public _ReactiveVariable {
 public:
  using ValueType = T;
  using SerializerType = S;
  using Config = VariableConfig<T>;

  _ReactiveVariable_CustomSerialized(FrameScheduler& scheduler, Config config, S serializer = S())
      : _ReactiveVariable(scheduler, config.Settings()),
        _serializer(std::move(serializer)),
        _defaultValue(config.defaultValue),
        _value(std::move(config.defaultValue)) {}

  [[nodiscard]] const T& Value() const { return _value; }
  void SetValue(T value) {
    _value = std::move(value);
    MarkChanged();
  }
  // For changes in place; they are noticed (notified, saved) only when ForceSerialize() follows.
  [[nodiscard]] T& MutableValue() { return _value; }
  [[nodiscard]] const T& DefaultValue() const { return _defaultValue; }
  void SetDefaultValue() override { SetValue(_defaultValue); }
  // A default known only at run time (a remotely configured starting balance); the value is untouched.
  void ReplaceDefaultValue(T value) { _defaultValue = std::move(value); }

  [[nodiscard]] const S& _Serializer() const { return _serializer; }

 protected:
  [[nodiscard]] std::string SerializeValue() const override { return _serializer.Serialize(_value); }
  void DeserializeValue(std::string_view text) override { _value = _serializer.Deserialize(text); }

 private:
  S _serializer;
  T _defaultValue;
  T _value;
};

}  // namespace cw
