#pragma once
// The localisation service: the texts of the game by key, in the current language.
//
// Each language is one JSON file in the locale folder, named by its language code (en.json,
// de.json, ...), holding a flat object of key -> text. A language's file is read the first time
// one of its texts is asked for. A key without text (missing or empty) in the current language
// falls back to English and then to the key itself; each such gap is logged once.
//
// While it lives it answers the facade command LocalizationCommands.Localize (parameters: a key,
// or a key and a TextCase; also a std::pair of the two). One instance for the run, owned by the
// app.
//
// The current language is a plain value with a change event here; it becomes the persisted
// language variable when storage is wired in.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Event.h"
#include "framework/SystemLanguage.h"
#include "framework/localization/TextCase.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class LocalizationSystem {
 public:
  explicit LocalizationSystem(std::filesystem::path localeDirectory = DefaultLocaleDirectory(),
                              SystemLanguage language = SystemLanguage::English);
  ~LocalizationSystem();
  LocalizationSystem(const LocalizationSystem&) = delete;
  LocalizationSystem& operator=(const LocalizationSystem&) = delete;

  // The build's locale folder (assets/locale).
  [[nodiscard]] static std::filesystem::path DefaultLocaleDirectory();
  // The file name stem of a language ("en", "de", "zh-Hans"); none for Unknown.
  [[nodiscard]] static std::optional<std::string_view> LanguageCode(SystemLanguage language);

  [[nodiscard]] SystemLanguage CurrentLanguage() const { return _currentLanguage; }
  // Raises onLanguageChanged when the language differs from the current one; when a language
  // variable is bound, the variable is set too (and so persisted with the player's choice).
  void SetCurrentLanguage(SystemLanguage language);
  // Raised at once when the current language changes. Listening changes nothing in the system, so
  // views that only read texts (through a const reference) may listen too.
  mutable Event<SystemLanguage> onLanguageChanged;

  // The game's persisted current language: the system follows it (its change arrives on the next
  // frame) and writes it. The variable must outlive the binding; pass nullptr to unbind.
  void BindLanguageVariable(LanguageVariable* variable);
  [[nodiscard]] LanguageVariable* CurrentLanguageVariable() const { return _languageVariable; }

  // Whether the locale folder has a readable file for the language.
  [[nodiscard]] bool HasLanguage(SystemLanguage language) const;

  // The text of `key`, in the given case; with `data`, its placeholders {0}, {1} ... are filled
  // after the case is applied (the values keep their own case).
  [[nodiscard]] std::string Localize(std::string_view key, TextCase textCase = TextCase::AsIs,
                                     const std::vector<std::string>& data = {}) const;
  // The text of `key`, in the given case, put in place of {0} in `format` ("{0}:" gives "Coins:").
  [[nodiscard]] std::string LocalizeFormatted(std::string_view key, TextCase textCase, std::string_view format) const;
  // The text in the current language only, without fallback; none when it has no text.
  [[nodiscard]] std::optional<std::string> Find(std::string_view key) const;

  // The four unit templates of "time_format" (days;hours;minutes;seconds) in the current
  // language, read once per language. Missing templates are "{0}".
  [[nodiscard]] const std::vector<std::string>& TimeUnitTemplates() const;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  struct Language {
    bool loaded = false;
    bool available = false;
    Table texts;
  };

  const Language& Load(SystemLanguage language) const;
  [[nodiscard]] std::optional<std::string> Lookup(SystemLanguage language, std::string_view key) const;
  [[nodiscard]] std::string Resolve(std::string_view key) const;
  void RegisterCommands();
  void ApplyLanguage(SystemLanguage language);
  void OnLanguageVariableChanged();

  std::filesystem::path _localeDirectory;
  SystemLanguage _currentLanguage;
  LanguageVariable* _languageVariable = nullptr;
  mutable std::map<SystemLanguage, Language> _languages;
  mutable std::set<std::string, std::less<>> _reportedGaps;
  mutable std::map<SystemLanguage, std::vector<std::string>> _timeUnitTemplates;
};

}  // namespace cw
