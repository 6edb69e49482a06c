#include "framework/storage/OrbynStorageSystem.h"

#include <algorithm>
#include <exception>

#include "framework/AbstractLogger.h"
#include "framework/OrbynUtility_Encryption.h"

namespace cw {

OrbynStorageSystem::OrbynStorageSystem(FrameScheduler& scheduler, IKeyValueStore& store,
                                       OrbynUtility_Encryption* encryption, OrbynGameConfig_Storage configuration)
    : _OrbynSystem_Configurable("OrbynStorageSystem", scheduler, std::move(configuration), "OrbynGameConfig_Storage"),
      _store(store),
      _encryption(encryption) {
  for (std::size_t i = 0; i < config.gameData.size(); ++i) {
    OrbynGameData* set = config.gameData[i];
    for (SimpleEvent* event : set->saveEvents)
      if (event) event->Subscribe(this, [this, set] { Save(*set); }, TagOf(i));
    if (!set->SaveOnChange()) continue;
    for (_ReactiveVariable* variable : set->dataVariables) {
      if (!variable) continue;
      if (variable->FileId() != set->fileId)
        FrameworkLogger::Log(
            [&] {
              return "variable \"" + variable->Key() + "\" with file id \"" + variable->FileId() +
                     "\" is listed in storage set \"" + set->fileId + "\"; that set saves it";
            },
            LogSeverity::Warning);
      variable->Subscribe(
          this,
          [this, set] {
            set->_changed = true;
            ScheduleChangeCheck();
          },
          TagOf(i));
    }
  }
}

OrbynStorageSystem::~OrbynStorageSystem() {
  if (_changeCheck) _scheduler.Kill(_changeCheck);
  for (std::size_t i = 0; i < config.gameData.size(); ++i) {
    OrbynGameData* set = config.gameData[i];
    for (SimpleEvent* event : set->saveEvents)
      if (event) event->Unsubscribe(this, TagOf(i));
    for (_ReactiveVariable* variable : set->dataVariables)
      if (variable) variable->Unsubscribe(this, TagOf(i));
  }
}

// One check on the next frame saves every set changed until then. A check every frame would keep
// the game loop awake at the frame rate on a screen where nothing moves.
void OrbynStorageSystem::ScheduleChangeCheck() {
  if (_changeCheck) return;
  _changeCheck = _scheduler.NextFrame([this] {
    _changeCheck = 0;
    CheckChangedSets();
  });
}

void OrbynStorageSystem::CheckChangedSets() {
  for (OrbynGameData* set : config.gameData) {
    if (!set->_changed) continue;
    set->_changed = false;
    Save(*set);
  }
}

void OrbynStorageSystem::Initialize() {
  _OrbynSystem::Initialize();
  if (_encryption) {
    try {
      _encryption->Initialize();
    } catch (const std::exception& e) {
      FrameworkLogger::Exception(e, LogSeverity::Error, "storage: the cipher utility cannot be initialised");
    }
  }

  try {
    bool markerPresent = _store.Has(config.markerKey);
    if (!markerPresent)
      FrameworkLogger::Log([] { return "storage: first launch, every variable starts at its default"; }, LogSeverity::Info);
    for (OrbynGameData* set : config.gameData) LoadSet(*set, markerPresent);
  } catch (const KeyValueStoreError& e) {
    _readOnly = true;
    FrameworkLogger::Exception(e, LogSeverity::Critical,
                               "storage: the key-value store cannot be read; playing on with defaults and saving nothing");
    MarkInitialized();
    return;
  }

  Status status = _store.Set(config.markerKey, "true");
  for (const std::string& oldKey : _migratedKeys)
    if (status) status = _store.Delete(oldKey);
  if (status) status = _store.Flush();
  if (!status) {
    // Without the marker the next launch would take the store for a first launch and reset every
    // variable, so it goes along with every save until one reaches the disk.
    _markerPending = true;
    FrameworkLogger::Log([&] { return "storage: cannot write the start-up marker: " + status.Message(); },
                         LogSeverity::Error);
  }
  _migratedKeys.clear();

  MarkInitialized();
  for (OrbynGameData* set : config.gameData) {
    if (!set->_shouldSave) continue;
    bool force = set->_shouldForce;
    set->_shouldSave = false;
    set->_shouldForce = false;
    Save(*set, force);
  }
}

void OrbynStorageSystem::LoadSet(OrbynGameData& set, bool markerPresent) {
  for (_ReactiveVariable* variable : set.dataVariables) {
    if (!variable) continue;
    if (!markerPresent) {
      variable->SetDefaultValue();
    } else if (std::optional<std::string> text = _store.Get(variable->Key())) {
      variable->Serialized_Load(*text);
      continue;
    }
    if (!variable->MigrationKey().empty() && !_store.Has(variable->Key())) Migrate(set, *variable);
  }
  set._loaded = true;
}

void OrbynStorageSystem::Migrate(OrbynGameData& set, _ReactiveVariable& variable) {
  std::optional<std::string> text = _store.Get(variable.MigrationKey());
  if (!text) return;
  variable.Serialized_Load(*text);
  // The text moves as it was: written under the new key in the same flush as the marker, and
  // the old key deleted only if that write succeeded.
  Status status = _store.Set(variable.Key(), *text);
  if (!status) {
    FrameworkLogger::Log([&] { return "storage: cannot move \"" + variable.MigrationKey() + "\": " + status.Message(); },
                         LogSeverity::Error);
    set._unsaved.push_back(&variable);
    return;
  }
  _migratedKeys.push_back(variable.MigrationKey());
  set._migrated = true;
  FrameworkLogger::Log([&] { return "storage: moved \"" + variable.MigrationKey() + "\" to \"" + variable.Key() + "\""; },
                       LogSeverity::Info);
}

void OrbynStorageSystem::SaveAll(bool force) {
  for (OrbynGameData* set : config.gameData) Save(*set, force);
}

// Tricky: a variable counts as saved only once the flush succeeded. Until then it stays in the
// set's unsaved list, and its last text (Serialized_Save() does not re-serialise a clean
// variable) is written again by the next save, so a failed write loses nothing.
void OrbynStorageSystem::Save(OrbynGameData& set, bool force) {
  if (!Initialized()) {
    set._shouldSave = true;
    set._shouldForce = set._shouldForce || force;
    return;
  }
  set._changed = false;
  if (_readOnly) {
    if (!_readOnlyReported)
      FrameworkLogger::Log([] { return "storage: not saving, the key-value store could not be read at start-up"; },
                           LogSeverity::Error);
    _readOnlyReported = true;
    return;
  }

  std::vector<_ReactiveVariable*> retry;
  retry.swap(set._unsaved);
  std::vector<_ReactiveVariable*> written;
  for (_ReactiveVariable* variable : set.dataVariables) {
    if (!variable) continue;
    bool mustRetry = std::find(retry.begin(), retry.end(), variable) != retry.end();
    if (!force && !mustRetry && !variable->IsDirty()) continue;
    const std::string& text = variable->Serialized_Save();
    if (variable->IsDirty()) {  // could not be serialised (logged); its stored text stays as it is
      set._unsaved.push_back(variable);
      continue;
    }
    Status status = _store.Set(variable->Key(), text);
    if (!status) {
      FrameworkLogger::Log([&] { return "storage: " + status.Message(); }, LogSeverity::Error);
      set._unsaved.push_back(variable);
      continue;
    }
    written.push_back(variable);
  }

  bool markerWritten = _markerPending && _store.Set(config.markerKey, "true").Ok();
  Status flushed = _store.Flush();
  if (flushed && markerWritten) _markerPending = false;
  if (!flushed) {
    FrameworkLogger::Log([&] { return "storage: saving \"" + set.fileId + "\": " + flushed.Message(); },
                         LogSeverity::Error);
    set._unsaved.insert(set._unsaved.end(), written.begin(), written.end());
  }
}

}  // namespace cw
