// The tutorial's remote settings: a text that reads replaces the build's values, one that does not
// leaves the build's default in force (not the last value fetched) and is logged.
#include <gtest/gtest.h>

#include "platform/remote_config/RemoteConfigValues.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialSettings.h"

namespace cw {
namespace {

// Each fetch goes the whole way from the fetched document through Sync to the typed value, so the
// test covers both the reading and the fallback.
TEST(TutorialSettingsTest, ARemoteTextThatDoesNotReadKeepsTheBuildsDefaultAndIsLogged) {
  FrameScheduler scheduler;
  RemoteConfigValues remote;
  BoolEvent onFetch;
  TutorialSettingsVariable_Configurable::Config config;
  config.key = "tutorial_settings";
  config.defaultValue = TutorialSettings{};
  TutorialSettingsVariable_Configurable settings(scheduler, config, {remote, onFetch});
  auto fetch = [&](const std::string& text) {
    // The settings travel as a string inside the outer JSON. The outer document therefore stays
    // valid and is accepted even when the inner text is broken.
    ASSERT_TRUE(remote.ApplyFetched(nlohmann::json{{"tutorial_settings", text}}.dump()));
    settings.Sync(true);
  };

  fetch(R"({"boosterStepWords":3,"dimmingOpacity":0.5})");
  EXPECT_EQ(settings.Value().boosterStepWords, 3);
  EXPECT_DOUBLE_EQ(settings.Value().dimmingOpacity, 0.5);
  EXPECT_DOUBLE_EQ(settings.Value().demoPressWait, 0.8) << "a field left out keeps its usual value";

  // The cases fail at different depths: text that does not parse, a wrong type, and numbers out of
  // range.
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"not JSON", "{boosterStepWords"},
      {"not an object", "[5]"},
      {"a count that is no number", R"({"boosterStepWords":"five"})"},
      {"no words at all", R"({"boosterStepWords":0})"},
      {"an opacity beyond one", R"({"dimmingOpacity":1.5})"},
      {"a wait of nothing", R"({"demoPressWait":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case first puts 3 in force, so a value wrongly kept would show.
    fetch(R"({"boosterStepWords":3})");
    ASSERT_EQ(settings.Value().boosterStepWords, 3);
    // Capturing starts after the good fetch, so the error found must come from the bad text.
    test::LogCapture log;
    fetch(c.text);
    EXPECT_EQ(settings.Value(), TutorialSettings{}) << "the build's default, not the value fetched before";
    EXPECT_TRUE(log.Has(LogSeverity::Error, "\"tutorial_settings\" cannot be read"));
  }
}

}  // namespace
}  // namespace cw
