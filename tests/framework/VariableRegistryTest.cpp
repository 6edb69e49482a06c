// The variable registry: one line makes a variable from its build configuration, configurable ones
// read the remote values, and every variable made is listed for storage until the list is sealed.
#include "framework/variables/VariableRegistry.h"

#include <gtest/gtest.h>

#include "platform/remote_config/RemoteConfigValues.h"

namespace cw {
namespace {

TEST(VariableRegistryTest, MakesListsAndFindsVariablesUntilSealed) {
  const BuildConfig config = BuildConfig::FromJsonText(R"({
    "storage": {"markerKey": "m", "sets": [{"fileId": "progress"}]},
    "variables": {
      "Stars": {"key": "current_stars", "default": "3", "fileId": "progress"},
      "Cost": {"key": "single_game_cost", "default": "50"}
    }})",
                                                       "test config");
  FrameScheduler scheduler;
  RemoteConfigValues remote;
  ASSERT_TRUE(remote.SetDefaults(R"({"single_game_cost": "70"})", "remote defaults"));
  BoolEvent onFetch;
  VariableRegistry registry(scheduler, config, RemoteConfigSource{remote, onFetch});

  IntVariable& stars = registry.Make<IntVariable>("Stars");
  IntVariable_Configurable& cost = registry.Make<IntVariable_Configurable>("Cost");
  EXPECT_EQ(stars.Value(), 3);
  EXPECT_EQ(stars.FileId(), "progress");
  cost.Load();
  EXPECT_EQ(cost.Value(), 70) << "a configurable variable reads the remote values it was handed";
  cost.Unload();

  ASSERT_EQ(registry.All().size(), 2u);
  EXPECT_EQ(registry.All()[0], &stars);
  EXPECT_EQ(registry.Find("single_game_cost"), &cost);
  EXPECT_EQ(registry.Find("nothing"), nullptr);
  EXPECT_THROW((void)registry.Make<IntVariable>("Missing"), BuildConfigError);

  registry.Seal();
  EXPECT_THROW((void)registry.Make<IntVariable>("Stars"), std::logic_error)
      << "a variable made after the storage sets were built would never be saved";
}

}  // namespace
}  // namespace cw
