#pragma once
// The build's configuration (assets/config/): every variable's storage key, file id and default,
// and the storage sets. Shared objects are configured from here, never from literals in code.
// A missing file, a missing variable entry or a default that its variable cannot read is a clear
// BuildConfigError naming the file and the entry: a broken build should say so at start-up.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/variables/ReactiveVariable.h"

namespace cw {

class BuildConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BuildConfig {
 public:
  struct StorageSet {
    std::string fileId;
    bool saveOnChange = true;
  };
  struct VariableEntry {
    std::string key;
    std::string fileId{kDefaultFileId};
    std::optional<std::string> defaultText;  // in the variable's own serialized form
    // "defaultFile": the default is the text of this file, relative to the assets folder (long
    // defaults such as the onboarding level list live in their own asset).
    std::string defaultFile;
    bool langSpecific = false;
    std::string migrationKey;
  };

  // Reads <assetsDir>/config/variables.json, and the default files its entries name.
  static BuildConfig Load(const std::filesystem::path& assetsDir);
  static BuildConfig FromJsonText(std::string_view text, std::string_view sourceName);

  [[nodiscard]] const std::filesystem::path& AssetsDir() const { return _assetsDir; }
  [[nodiscard]] const std::string& MarkerKey() const { return _markerKey; }
  [[nodiscard]] const std::vector<StorageSet>& StorageSets() const { return _sets; }
  [[nodiscard]] const VariableEntry& Variable(std::string_view name) const;

  // The configuration record of variable `name` for variable class V.
  template <class V>
  [[nodiscard]] typename V::Config ConfigFor(std::string_view name) const {
    const VariableEntry& entry = Variable(name);
    typename V::Config config;
    config.key = entry.key;
    config.fileId = entry.fileId;
    config.langSpecific = entry.langSpecific;
    config.migrationKey = entry.migrationKey;
    if (entry.defaultText) {
      try {
        config.defaultValue = typename V::SerializerType().Deserialize(*entry.defaultText);
      } catch (const std::exception& e) {
        throw BuildConfigError(_source + ": the default of \"" + std::string(name) + "\" does not read back (" +
                               e.what() + ")");
      }
    }
    return config;
  }

 private:
  std::filesystem::path _assetsDir;
  std::string _source;
  std::string _markerKey;
  std::vector<StorageSet> _sets;
  std::map<std::string, VariableEntry, std::less<>> _variables;
};

}  // namespace cw
