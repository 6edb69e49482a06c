#pragma once
// The storage system: loads every storage set's variables from the device key-value store at
// start-up and writes them back when their sets save.
//
// Loading (Initialize): the cipher utility is initialised; when the store holds the marker entry,
// each variable whose key is stored reads its stored text and the others keep their values; when
// the marker is absent (first launch) every variable is set to its default, whatever keys the
// store holds. A variable configured with a migration key that is not stored under its own key
// is read from the older key, moved to the new one. Then the marker is written, the store
// flushed, and the system marks itself initialised; saves asked for before that run now.
//
// Saving a set writes every dirty variable (a forced save: every variable) as (key,
// Serialized_Save()) and flushes. A write that fails is logged and retried by the set's next save;
// so is the marker, which must never be missing from a store that holds saved values.
// If the store cannot be read at start-up the system still initialises, with the variables at
// their defaults, but never writes: writing would replace what the player has stored.
//
// Owned by src/app. The store, the cipher utility, the sets, their variables and their save
// events must outlive it.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/OrbynSystem.h"
#include "framework/storage/OrbynGameData.h"
#include "platform/kvstore/IKeyValueStore.h"

namespace cw {

class OrbynUtility_Encryption;

struct OrbynGameConfig_Storage {
  std::vector<OrbynGameData*> gameData;
  // Written once the store has been loaded; its absence marks a first launch.
  std::string markerKey = "__orbyn_storage_initialized";
};

class OrbynStorageSystem : public _OrbynSystem_Configurable<OrbynGameConfig_Storage> {
 public:
  // `encryption` may be null (tools and tests that store nothing enciphered).
  OrbynStorageSystem(FrameScheduler& scheduler, IKeyValueStore& store, OrbynUtility_Encryption* encryption,
                     OrbynGameConfig_Storage configuration);
  ~OrbynStorageSystem() override;

  void Initialize() override;

  // Saves one set now; before initialisation the save is remembered and runs once initialised.
  void Save(OrbynGameData& set, bool force = false);
  // Every set; src/app calls it when the game is paused or closed.
  void SaveAll(bool force = false);

  // The store could not be read at start-up, so nothing is written.
  [[nodiscard]] bool IsReadOnly() const { return _readOnly; }

 private:
  void LoadSet(OrbynGameData& set, bool markerPresent);
  void Migrate(OrbynGameData& set, _ReactiveVariable& variable);
  void ScheduleChangeCheck();
  void CheckChangedSets();
  [[nodiscard]] std::uint64_t TagOf(std::size_t setIndex) const { return setIndex + 1; }

  IKeyValueStore& _store;
  OrbynUtility_Encryption* _encryption;
  RoutineHandle _changeCheck = 0;
  bool _readOnly = false;
  bool _readOnlyReported = false;
  // The start-up marker has not reached the disk yet.
  bool _markerPending = false;
  // Older keys whose text moved to a new key; deleted in the flush that stores the new keys.
  std::vector<std::string> _migratedKeys;
};

}  // namespace cw
