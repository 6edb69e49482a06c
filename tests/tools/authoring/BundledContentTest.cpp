// The content tree bundled with the build (the game's default content root) is one the tools
// accept: every crossword reads and deciphers, and the catalogue lists exactly the files there.
#include <gtest/gtest.h>

#include "constructor/CrosswordQualityCheck.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"
#include "tools/authoring/AuthoringTestSupport.h"
#include "tools/authoring/RemoteLevelsHandler.h"

namespace cw {
namespace {

TEST(BundledContentTest, TreeAndCatalogueAgree) {
  test::LogCapture logs;
  const std::filesystem::path tree = DataRoot::Content();
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  FrameScheduler scheduler;
  CurlWebClient web{[&](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  LoadingAnimation status;
  RemoteLevelsHandler handler(web, cipher, status);
  Status check = handler.OnBulkCheckFileSelected(tree.string());
  EXPECT_TRUE(check.Ok()) << check.Message();

  std::vector<std::string> listed;
  for (const std::string& entry : test::CatalogueEntries(tree / "Config.json"))
    listed.push_back(entry.substr(0, entry.rfind(" v")) + ".json");
  std::vector<std::string> files = test::FilesUnder(tree);
  std::erase(files, "Config.json");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, files);
  EXPECT_FALSE(files.empty());
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// Every hand-written crossword keeps the construction rules: no stray runs, connected, crossed,
// no repeated answer, no clue holding its answer, enough fill.
TEST(BundledContentTest, AuthoredCrosswordsKeepTheConstructionRules) {
  test::LogCapture logs;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  const std::filesystem::path authored = std::filesystem::path(CW_AUTHORED_DIR);
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(authored)) {
    if (!entry.is_directory()) continue;
    bool hasText = false;
    for (const auto& file : std::filesystem::directory_iterator(entry.path()))
      hasText = hasText || file.path().extension() == ".txt";
    if (!hasText) continue;
    for (const QualityReport& report : CrosswordQualityCheck::CheckDirectory(entry.path(), cipher)) {
      EXPECT_TRUE(report.Ok()) << report.Summary();
      ++checked;
    }
  }
  EXPECT_GE(checked, 45u);
}

}  // namespace
}  // namespace cw
