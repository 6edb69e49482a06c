// Where a bulk import finds the catalogue it extends: a file, an address, or the export root.
#include <gtest/gtest.h>

#include "levels/ContentTreeTestSupport.h"
#include "levels/DataContainersController.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCatalogue =
    R"({"Container":{"Daily":{"Category":{"2024_05":{"Level":[{"Id":"2024_05_12_Classic","Version":1}]}}}}})";

TEST(DataContainersControllerCatalogueTest, StartingCatalogueComesFromTheSourceOrTheExportRoot) {
  test::TempDir dir;
  test::LogCapture logs;
  const fs::path tree = dir.Path() / "tree";
  test::WriteText(tree / "Config.json", std::string(kCatalogue));
  EXPECT_FALSE(DataContainersController::LoadStartingCatalogue("", dir.Path() / "empty").has_value());
  auto fromRoot = DataContainersController::LoadStartingCatalogue("", tree);
  ASSERT_TRUE(fromRoot.has_value());
  EXPECT_EQ(fromRoot->LevelCount(), 1u);
  auto fromFile = DataContainersController::LoadStartingCatalogue((tree / "Config.json").string(), dir.Path() / "other");
  EXPECT_EQ(fromFile->LevelCount(), 1u);
  {
    test::HttpTestServer server([](httplib::Server& s, test::HttpTestServer&) {
      s.Get("/Config.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kCatalogue), "application/json");
      });
    });
    EXPECT_EQ(DataContainersController::LoadStartingCatalogue(server.Url("/Config.json"), dir.Path())->LevelCount(), 1u);
    EXPECT_THROW((void)DataContainersController::LoadStartingCatalogue(server.Url("/Nothing.json"), dir.Path()),
                 std::runtime_error);
  }
  test::WriteText(dir.Path() / "damaged/Config.json", R"({"Container":{"Daily":{"Category":[]}}})");
  EXPECT_THROW((void)DataContainersController::LoadStartingCatalogue("", dir.Path() / "damaged"), std::runtime_error);
  EXPECT_THROW((void)DataContainersController::LoadStartingCatalogue((dir.Path() / "none.json").string(), dir.Path()),
               std::runtime_error);

  // Without a catalogue or one in the export root: the content root's, else a new one only when asked.
  using Source = DataContainersController::CatalogueSource;
  const fs::path empty = dir.Path() / "empty";
  EXPECT_EQ(
      DataContainersController::LoadStartingCatalogue(Source{.contentRoot = "file://" + tree.string()}, empty)->LevelCount(),
      1u);
  EXPECT_THROW((void)DataContainersController::LoadStartingCatalogue(Source{}, empty), NoCatalogueError);
  EXPECT_FALSE(DataContainersController::LoadStartingCatalogue(Source{.allowNew = true}, empty).has_value());
  EXPECT_THROW((void)DataContainersController::LoadStartingCatalogue(
                   Source{.contentRoot = "file://" + (dir.Path() / "nowhere").string(), .allowNew = true}, empty),
               std::runtime_error);
}

}  // namespace
}  // namespace cw
