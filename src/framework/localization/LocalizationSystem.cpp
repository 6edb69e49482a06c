/*
 * Serves display texts by key from per-language JSON tables, read lazily. A request runs from
 * Localize through Resolve and Lookup to Load, then gets its letter case and placeholder values;
 * the facade command enters at Localize too. Language changes, set directly or through the bound
 * variable, meet in ApplyLanguage, which raises the change event. The tables, reported gaps and
 * time templates are caches filled from const methods without a lock, so calls must not overlap
 * across threads.
 */
#include "framework/localization/LocalizationSystem.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/AbstractLogger.h"
#include "framework/Facade.h"
#include "framework/localization/LocalizationFormatter.h"
#include "platform/files/DataRoot.h"

namespace cw {

namespace {

constexpr std::string_view kTimeFormatKey = "time_format";
constexpr std::size_t kTimeUnits = 4;

// The size is spelled out: an added language needs a higher count to compile, while a count above
// the entries leaves pairs with an empty code.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 42> kLanguageCodes{{
    {SystemLanguage::Afrikaans, "af"},  {SystemLanguage::Arabic, "ar"},     {SystemLanguage::Basque, "eu"},
    {SystemLanguage::Belarusian, "be"}, {SystemLanguage::Bulgarian, "bg"},  {SystemLanguage::Catalan, "ca"},
    {SystemLanguage::Chinese, "zh"},    {SystemLanguage::Czech, "cs"},      {SystemLanguage::Danish, "da"},
    {SystemLanguage::Dutch, "nl"},      {SystemLanguage::English, "en"},    {SystemLanguage::Estonian, "et"},
    {SystemLanguage::Faroese, "fo"},    {SystemLanguage::Finnish, "fi"},    {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},     {SystemLanguage::Greek, "el"},      {SystemLanguage::Hebrew, "he"},
    {SystemLanguage::Hungarian, "hu"},  {SystemLanguage::Icelandic, "is"},  {SystemLanguage::Indonesian, "id"},
    {SystemLanguage::Italian, "it"},    {SystemLanguage::Japanese, "ja"},   {SystemLanguage::Korean, "ko"},
    {SystemLanguage::Latvian, "lv"},    {SystemLanguage::Lithuanian, "lt"}, {SystemLanguage::Norwegian, "no"},
    {SystemLanguage::Polish, "pl"},     {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Romanian, "ro"},
    {SystemLanguage::Russian, "ru"},    {SystemLanguage::SerboCroatian, "sh"}, {SystemLanguage::Slovak, "sk"},
    {SystemLanguage::Slovenian, "sl"},  {SystemLanguage::Spanish, "es"},    {SystemLanguage::Swedish, "sv"},
    {SystemLanguage::Thai, "th"},       {SystemLanguage::Turkish, "tr"},    {SystemLanguage::Ukrainian, "uk"},
    {SystemLanguage::Vietnamese, "vi"}, {SystemLanguage::ChineseSimplified, "zh-Hans"},
    {SystemLanguage::ChineseTraditional, "zh-Hant"},
}};

std::string LanguageName(SystemLanguage language) { return std::string(EnumName(language)); }

}  // namespace

// Sets the starting language without an event or a file read; the first lookup loads its table.
LocalizationSystem::LocalizationSystem(std::filesystem::path localeDirectory, SystemLanguage language)
    : _localeDirectory(std::move(localeDirectory)), _currentLanguage(language) {
  RegisterCommands();
}

// The variable and the facade both hold callbacks into this object, so both are released before
// its members go.
LocalizationSystem::~LocalizationSystem() {
  BindLanguageVariable(nullptr);
  Facade::Instance().UnregisterCommands(this);
}

void LocalizationSystem::BindLanguageVariable(LanguageVariable* variable) {
  // Must come before the pointer is replaced, as it is the only way back to the old variable.
  if (_languageVariable) _languageVariable->Unsubscribe(this, &LocalizationSystem::OnLanguageVariableChanged);
  _languageVariable = variable;
  if (!variable) return;
  variable->Subscribe(this, &LocalizationSystem::OnLanguageVariableChanged);
  // Adopts the variable's value during the bind, so listeners may be called before this returns.
  // Unbinding keeps the current language.
  ApplyLanguage(variable->Value());
}

void LocalizationSystem::OnLanguageVariableChanged() {
  if (_languageVariable) ApplyLanguage(_languageVariable->Value());
}

std::filesystem::path LocalizationSystem::DefaultLocaleDirectory() {
  return DataRoot::Assets() / "locale";
}

// The returned view points at a string literal and stays valid for the whole run.
std::optional<std::string_view> LocalizationSystem::LanguageCode(SystemLanguage language) {
  for (const auto& [value, code] : kLanguageCodes)
    if (value == language) return code;
  return std::nullopt;
}

void LocalizationSystem::SetCurrentLanguage(SystemLanguage language) {
  // The variable's own notification comes later and finds the language already current, so
  // ApplyLanguage returns early and listeners hear of the change once.
  if (_languageVariable && _languageVariable->Value() != language) _languageVariable->SetValue(language);
  ApplyLanguage(language);
}

void LocalizationSystem::ApplyLanguage(SystemLanguage language) {
  if (language == _currentLanguage) return;
  // Stored before the event, because listeners such as UIText_Localized call Localize from inside
  // it and must get the new language.
  _currentLanguage = language;
  // A language without a file is still switched to; this check also loads its table before
  // listeners ask for texts.
  if (!HasLanguage(language))
    FrameworkLogger::Log([&] { return "Localization: no texts for " + LanguageName(language) + "; English is shown"; },
                         LogSeverity::Warning);
  onLanguageChanged.Invoke(language);
}

bool LocalizationSystem::HasLanguage(SystemLanguage language) const { return Load(language).available; }

// The reference stays valid as the cache grows, since map nodes do not move and no entry is
// erased.
const LocalizationSystem::Language& LocalizationSystem::Load(SystemLanguage language) const {
  Language& entry = _languages[language];
  if (entry.loaded) return entry;
  // Set before the early returns, so a missing or broken file is tried once and stays unavailable
  // for this object's life.
  entry.loaded = true;
  auto code = LanguageCode(language);
  if (!code) return entry;
  const std::filesystem::path file = _localeDirectory / (std::string(*code) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    FrameworkLogger::Log([&] { return "Localization: no file " + file.string(); }, LogSeverity::Info);
    return entry;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The false turns off exceptions; malformed input comes back as a discarded value, tested below.
  nlohmann::json json = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    FrameworkLogger::Log([&] { return "Localization: " + file.string() + " is not a JSON object of texts; ignored"; },
                         LogSeverity::Error);
    return entry;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string())
      entry.texts.emplace(key, value.get<std::string>());
    else
      FrameworkLogger::Log([&, k = key] { return "Localization: " + file.string() + ": " + k + " is not a text; skipped"; },
                           LogSeverity::Warning);
  }
  // Reached by any JSON object, even an empty one, so HasLanguage does not promise that a given
  // key has text.
  entry.available = true;
  return entry;
}

std::optional<std::string> LocalizationSystem::Lookup(SystemLanguage language, std::string_view key) const {
  const Language& entry = Load(language);
  auto it = entry.texts.find(key);
  // An empty text counts as missing, which lets an untranslated entry fall back to English.
  if (it == entry.texts.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::optional<std::string> LocalizationSystem::Find(std::string_view key) const { return Lookup(_currentLanguage, key); }

std::string LocalizationSystem::Resolve(std::string_view key) const {
  if (auto text = Lookup(_currentLanguage, key)) return *text;
  // With English current, a second lookup would only repeat the first.
  std::optional<std::string> english =
      _currentLanguage == SystemLanguage::English ? std::nullopt : Lookup(SystemLanguage::English, key);
  std::string gap = LanguageName(_currentLanguage) + "/" + std::string(key);
  // The insert succeeds only for a new language and key pair, which keeps a label redrawn often
  // from flooding the log.
  if (_reportedGaps.insert(gap).second)
    FrameworkLogger::Log(
        [&] {
          return "Localization: \"" + std::string(key) + "\" has no text in " + LanguageName(_currentLanguage) +
                 (english ? "; English is shown" : " nor in English; the key is shown");
        },
        LogSeverity::Warning);
  return english ? *english : std::string(key);
}

// Case comes first, so "{0} coins" in UPPERCASE with "Bob" becomes "{0} COINS", then "Bob COINS".
// Plain lowercase would turn {1:N0} into {1:n0}; the smart cases keep it. Without data the
// placeholders stay in the text.
std::string LocalizationSystem::Localize(std::string_view key, TextCase textCase,
                                         const std::vector<std::string>& data) const {
  std::string text = ApplyTextCase(Resolve(key), textCase);
  return data.empty() ? text : LocalizationFormatter::Format(text, data);
}

std::string LocalizationSystem::LocalizeFormatted(std::string_view key, TextCase textCase,
                                                  std::string_view format) const {
  return LocalizationFormatter::Format(format, {Localize(key, textCase)});
}

// Returns exactly kTimeUnits entries, by a reference that outlasts language changes.
const std::vector<std::string>& LocalizationSystem::TimeUnitTemplates() const {
  auto cached = _timeUnitTemplates.find(_currentLanguage);
  if (cached != _timeUnitTemplates.end()) return cached->second;

  std::vector<std::string> templates;
  const std::string text = Resolve(kTimeFormatKey);
  std::size_t start = 0;
  // "a;b;c;d;e" gives a, b, c, d and drops the rest; "a;b" gives two, padded below with "{0}". If
  // the key has no text at all, Resolve returns the key itself, which becomes the first template.
  while (templates.size() < kTimeUnits) {
    const std::size_t end = text.find(';', start);
    templates.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (templates.size() < kTimeUnits) {
    FrameworkLogger::Log(
        [&] {
          return "Localization: \"time_format\" in " + LanguageName(_currentLanguage) + " needs " +
                 std::to_string(kTimeUnits) + " templates separated by ';', has " + std::to_string(templates.size());
        },
        LogSeverity::Error);
    templates.resize(kTimeUnits, "{0}");
  }
  return _timeUnitTemplates.emplace(_currentLanguage, std::move(templates)).first->second;
}

void LocalizationSystem::RegisterCommands() {
  Facade::Instance().RegisterCommand(LocalizationCommands::Localize, this, [this](const FacadeParams& p) -> std::any {
    // any_cast matches exact types only, so each accepted form of key is tried in turn. A null C
    // string leaves the key unset.
    std::optional<std::string> key;
    TextCase textCase = TextCase::AsIs;
    if (!p.empty()) {
      if (auto* s = std::any_cast<std::string>(&p[0]))
        key = *s;
      else if (auto* c = std::any_cast<const char*>(&p[0]); c && *c)
        key = std::string(*c);
      else if (auto* v = std::any_cast<std::string_view>(&p[0]))
        key = std::string(*v);
      else if (auto* pair = std::any_cast<std::pair<std::string, TextCase>>(&p[0])) {
        key = pair->first;
        textCase = pair->second;
      }
    }
    // A second parameter overrides the case from a pair. An int must lie within the enum, so 5
    // selects SMART_UPPERCASE and 9 is ignored.
    if (p.size() > 1) {
      if (auto* t = std::any_cast<TextCase>(&p[1]))
        textCase = *t;
      else if (auto* i = std::any_cast<int>(&p[1]); i && *i >= 0 && *i <= static_cast<int>(TextCase::Smart_TitleCase))
        textCase = static_cast<TextCase>(*i);
    }
    if (!key) {
      FrameworkLogger::Log([] { return "Localization: LocalizationCommands.Localize needs a key text"; },
                           LogSeverity::Warning);
      // Typed as std::string like the normal result, so callers can cast either one the same way.
      return std::string();
    }
    return Localize(*key, textCase);
  });
}

}  // namespace cw
