#pragma once
// A storage set: the variables one file id groups together, and when they are written. The set
// saves when one of its save events fires and, with save-on-change, on the frame after any of its
// variables notified a change. The storage system (OrbynStorageSystem) does the reading and
// writing; the set is configuration plus the run-time flags the system keeps on it.
//
// Sets are shared objects of src/app. Their variables and events are not owned and must outlive
// the storage system; fill a set before the storage system is built, it subscribes then.

#include <span>
#include <string>
#include <vector>

#include "framework/Event.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

class OrbynGameData {
 public:
  explicit OrbynGameData(std::string setFileId, bool saveOnChange = true)
      : fileId(std::move(setFileId)), _saveOnChange(saveOnChange) {}
  OrbynGameData(const OrbynGameData&) = delete;
  OrbynGameData& operator=(const OrbynGameData&) = delete;

  std::string fileId;
  std::vector<_ReactiveVariable*> dataVariables;
  std::vector<SimpleEvent*> saveEvents;

  // Adds those of `variables` whose file id is this set's, in order.
  void AddVariablesWithFileId(std::span<_ReactiveVariable* const> variables);

  [[nodiscard]] bool SaveOnChange() const { return _saveOnChange; }
  // Loaded from the store at start-up.
  [[nodiscard]] bool IsLoaded() const { return _loaded; }
  // At least one variable was read from its older key at start-up.
  [[nodiscard]] bool IsMigrated() const { return _migrated; }
  // A save was asked for before the storage system was initialised; it runs once it is.
  [[nodiscard]] bool ShouldSave() const { return _shouldSave; }

 private:
  friend class OrbynStorageSystem;

  bool _saveOnChange = true;
  bool _loaded = false;
  bool _migrated = false;
  bool _shouldSave = false;
  bool _shouldForce = false;
  // A variable notified a change; the per-frame check saves the set.
  bool _changed = false;
  // Variables whose last write did not reach the disk; the next save writes them again.
  std::vector<_ReactiveVariable*> _unsaved;
};

}  // namespace cw
