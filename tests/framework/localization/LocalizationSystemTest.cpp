/*
 * Covers text lookup, change of language and the links to the rest of the framework. A lookup
 * tries the current language, then English, and finally shows the key itself, with a warning for
 * each gap. Most tests read small prepared files, while one compares the shipped languages with
 * each other. The last test ties the system to a persisted language variable and follows changes
 * in both directions, one of which needs a frame to arrive.
 */
#include "framework/localization/LocalizationSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "support/TestSupport.h"
#include "framework/Facade.h"

namespace cw {
namespace {

// Prepared language files with deliberate gaps and errors, separate from the shipped texts.
const std::filesystem::path kCases = std::filesystem::path(CW_TEST_DATA_DIR) / "localization";

class LocalizationSystemTest : public ::testing::Test {
 protected:
  // Exists before a test body creates its localization system, so messages logged during
  // construction are captured too.
  test::LogCapture log;
};

TEST_F(LocalizationSystemTest, FallsBackToEnglishThenToTheKeyAndSaysSoOnce) {
  LocalizationSystem localization(kCases, SystemLanguage::German);
  EXPECT_EQ(localization.Localize("play"), "Spielen");
  EXPECT_EQ(localization.Localize("only_english"), "Only in English");  // empty in German counts as missing
  EXPECT_EQ(localization.Localize("only_english"), "Only in English");
  EXPECT_EQ(localization.Localize("no_such_key"), "no_such_key");
  // The letter case applies to the key as well when it stands in for a missing text.
  EXPECT_EQ(localization.Localize("no_such_key", TextCase::UPPERCASE), "NO_SUCH_KEY");
  // Find looks only in the current language, without the fallback that Localize uses.
  EXPECT_EQ(localization.Find("only_english"), std::nullopt);

  auto warnings = log.Messages(LogSeverity::Warning);
  // Four lookups hit a gap, two for each key, but each key is reported once.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"only_english\" has no text in German; English is shown"), std::string::npos);
  EXPECT_NE(warnings[1].find("\"no_such_key\" has no text in German nor in English"), std::string::npos);

  localization.SetCurrentLanguage(SystemLanguage::English);
  EXPECT_EQ(localization.Localize("no_such_key"), "no_such_key");
  EXPECT_EQ(log.Messages(LogSeverity::Warning).size(), 3u);  // a gap in another language is news
}

TEST_F(LocalizationSystemTest, CaseComesBeforeTheValuesAreFilledIn) {
  LocalizationSystem localization(kCases, SystemLanguage::English);
  // The template becomes "HELLO {0}, YOU HAVE {1} COINS" before the values go in, so a player's
  // name keeps its own spelling.
  EXPECT_EQ(localization.Localize("greeting", TextCase::SMART_UPPERCASE, {"anna", "5"}), "HELLO anna, YOU HAVE 5 COINS");
  EXPECT_EQ(localization.Localize("greeting"), "Hello {0}, you have {1} coins");
  // The localized text, already in upper case, becomes value 0 of the given format.
  EXPECT_EQ(localization.LocalizeFormatted("play", TextCase::UPPERCASE, "{0}:"), "PLAY:");
}

TEST_F(LocalizationSystemTest, LanguageChangesAreAnnounced) {
  LocalizationSystem localization(kCases, SystemLanguage::English);
  std::vector<SystemLanguage> seen;
  localization.onLanguageChanged.Subscribe(&seen, [&](SystemLanguage l) { seen.push_back(l); });
  // Setting the language already in use must not be announced; the list checked below holds only
  // the two real changes.
  localization.SetCurrentLanguage(SystemLanguage::English);
  localization.SetCurrentLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(localization.CurrentLanguage(), SystemLanguage::Spanish);
  EXPECT_EQ(localization.Localize("play"), "Jugar");
  localization.SetCurrentLanguage(SystemLanguage::Korean);  // no file: English shows
  EXPECT_EQ(localization.Localize("play"), "Play");
  EXPECT_EQ(seen, (std::vector<SystemLanguage>{SystemLanguage::Spanish, SystemLanguage::Korean}));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "no texts for Korean"));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "count is not a text"));
}

TEST_F(LocalizationSystemTest, BrokenFileIsReportedAndEnglishShows) {
  LocalizationSystem localization(kCases, SystemLanguage::French);
  EXPECT_EQ(localization.Localize("play"), "Play");
  // A file that cannot be used counts as no language at all, so lookups go on to English.
  EXPECT_FALSE(localization.HasLanguage(SystemLanguage::French));
  EXPECT_TRUE(localization.HasLanguage(SystemLanguage::English));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "fr.json is not a JSON object of texts"));
}

TEST_F(LocalizationSystemTest, AnswersTheFacadeCommandWhileItLives) {
  // The facade is shared by the whole process. The block below ends the system's life early, so
  // the test can check that its command is no longer registered.
  Facade& facade = Facade::Instance();
  {
    LocalizationSystem localization(kCases, SystemLanguage::German);
    const auto command = LocalizationCommands::Localize;
    EXPECT_EQ(facade.Execute<std::string>(command, {std::string("play")}), "Spielen");
    EXPECT_EQ(facade.Execute<std::string>(command, {std::string("play"), TextCase::UPPERCASE}), "SPIELEN");
    // Callers may also pass key and case as one pair, and below the key as a plain C string.
    // Another type gives an empty text and a warning instead of an exception.
    EXPECT_EQ(facade.Execute<std::string>(command, {std::make_pair(std::string("play"), TextCase::lowercase)}),
              "spielen");
    EXPECT_EQ(facade.Execute<std::string>(command, {"play"}), "Spielen");
    EXPECT_EQ(facade.Execute<std::string>(command, {42}), "");
    EXPECT_TRUE(log.Has(LogSeverity::Warning, "needs a key"));
  }
  EXPECT_FALSE(facade.HasReceiver(LocalizationCommands::Localize));
}

// The build's own texts: every language has every English key, and formats keep their
// placeholders, so no screen shows a raw key or loses a number after a language switch.
TEST_F(LocalizationSystemTest, ShippedLanguagesAreComplete) {
  auto read = [](const std::string& code) {
    std::ifstream in(LocalizationSystem::DefaultLocaleDirectory() / (code + ".json"));
    return nlohmann::json::parse(in);
  };
  // Collects every part from an opening to its closing brace, so "{0} of {1}" gives {0} and {1}. A
  // set ignores order and repeats, which leaves translators free to move placeholders within a
  // sentence.
  auto placeholders = [](const std::string& text) {
    std::set<std::string> found;
    for (std::size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1))
      found.insert(text.substr(i, text.find('}', i) - i + 1));
    return found;
  };
  const nlohmann::json english = read("en");
  for (const char* key : {"time_format", "classic", "mini", "crossword", "crossword_pack", "full_monday",
                          "full_tuesday", "full_wednesday", "full_thursday", "full_friday", "full_saturday",
                          "full_sunday"})
    EXPECT_TRUE(english.contains(key)) << key;

  for (const std::string code : {"en", "de", "fr", "es"}) {
    const nlohmann::json texts = read(code);
    ASSERT_TRUE(texts.is_object()) << code;
    // Equal size together with the key check below means that the key sets are the same, so a
    // translation cannot keep a key that English lacks.
    EXPECT_EQ(texts.size(), english.size()) << code;
    for (const auto& [key, value] : english.items()) {
      // Must be an ASSERT: reading a missing key from a const JSON object is undefined, so the
      // loop may not go on.
      ASSERT_TRUE(texts.contains(key)) << code << ": " << key;
      const std::string text = texts[key].get<std::string>();
      EXPECT_FALSE(text.empty()) << code << ": " << key;
      EXPECT_EQ(placeholders(text), placeholders(value.get<std::string>())) << code << ": " << key;
    }
    const std::string timeFormat = texts["time_format"].get<std::string>();
    // Three semicolons separate the four templates for days, hours, minutes and seconds.
    EXPECT_EQ(std::count(timeFormat.begin(), timeFormat.end(), ';'), 3) << code;
  }
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST(LocalizationLanguageVariableTest, FollowsAndWritesThePersistedLanguage) {
  FrameScheduler scheduler;
  LanguageVariable language(scheduler, LanguageVariable::Config{.key = "language", .defaultValue = SystemLanguage::English});
  LocalizationSystem localization;
  language.SetValue(SystemLanguage::German);
  // Binding takes over the variable's present value at once, without waiting for a frame.
  localization.BindLanguageVariable(&language);
  EXPECT_EQ(localization.CurrentLanguage(), SystemLanguage::German);

  language.SetValue(SystemLanguage::French);
  EXPECT_EQ(localization.CurrentLanguage(), SystemLanguage::German);  // notified on the next frame
  scheduler.Step(0.016);
  EXPECT_EQ(localization.CurrentLanguage(), SystemLanguage::French);

  // In this direction the variable is written immediately. Its own notification follows in the
  // next step and must leave the language as it is.
  localization.SetCurrentLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(language.Value(), SystemLanguage::Spanish);
  scheduler.Step(0.016);
  EXPECT_EQ(localization.CurrentLanguage(), SystemLanguage::Spanish);
  // Ends the binding while both objects are still alive.
  localization.BindLanguageVariable(nullptr);
}

}  // namespace
}  // namespace cw
