// The content tree bundled with the build (the game's default content root) is one the tools
// accept: every crossword reads and deciphers, and the catalogue lists exactly the files there.
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "tools/authoring/AuthoringTestSupport.h"
#include "tools/authoring/RemoteLevelsHandler.h"

namespace cw {
namespace {

TEST(BundledContentTest, TreeAndCatalogueAgree) {
  test::LogCapture logs;
  const std::filesystem::path tree = CW_CONTENT_DIR;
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
