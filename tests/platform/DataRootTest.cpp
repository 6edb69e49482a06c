#include "platform/files/DataRoot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace cw {
namespace {

namespace fs = std::filesystem;

// Sets CROSSWISE_DATA_ROOT for one test and puts back what was there.
class DataRootVariable {
 public:
  explicit DataRootVariable(const char* value) {
    if (const char* old = std::getenv(kName)) _old = old;
    if (value)
      setenv(kName, value, 1);
    else
      unsetenv(kName);
  }
  ~DataRootVariable() {
    if (_old)
      setenv(kName, _old->c_str(), 1);
    else
      unsetenv(kName);
  }

 private:
  static constexpr const char* kName = "CROSSWISE_DATA_ROOT";
  std::optional<std::string> _old;
};

TEST(DataRootTest, SitsInShareBesideTheExecutablesFolderAsInAnInstallPrefix) {
  EXPECT_EQ(DataRoot::ForExecutable("/usr/local/bin/crosswise"), fs::path("/usr/local/share/crosswise"));
  EXPECT_EQ(DataRoot::ForExecutable("/opt/cw/bin/crosswise-author"), fs::path("/opt/cw/share/crosswise"));
  // The build tree: build/<preset>/apps/crosswise reaches build/<preset>/share.
  EXPECT_EQ(DataRoot::ForExecutable("/b/apps/crosswise"), fs::path("/b/share/crosswise"));
}

TEST(DataRootTest, TheEnvironmentVariableOverridesAndRelativeRootsBecomeAbsolute) {
  {
    DataRootVariable root("/srv/crosswise-data");
    EXPECT_EQ(DataRoot::Path(), fs::path("/srv/crosswise-data"));
    EXPECT_EQ(DataRoot::Assets(), fs::path("/srv/crosswise-data/assets"));
    EXPECT_EQ(DataRoot::Content(), fs::path("/srv/crosswise-data/content"));
    EXPECT_EQ(DataRoot::LexiconFile(), fs::path("/srv/crosswise-data/lexicon.tsv"));
  }
  {
    DataRootVariable root("data/../here");
    EXPECT_EQ(DataRoot::Path(), (fs::current_path() / "here").lexically_normal());
  }
  {
    // Empty counts as not set.
    DataRootVariable root("");
    EXPECT_EQ(DataRoot::Path(), DataRoot::ForExecutable(DataRoot::RunningExecutable()));
  }
}

// The build lays out its tree as an install does, so this test binary finds the shipped data
// from its own location, without the environment variable.
TEST(DataRootTest, TheBuildTreeHoldsTheDataWhereTheProgramsLook) {
  DataRootVariable root(nullptr);
  EXPECT_EQ(DataRoot::RunningExecutable().filename(), "platform_tests");
  EXPECT_TRUE(fs::is_regular_file(DataRoot::Assets() / "config" / "variables.json")) << DataRoot::Path();
  EXPECT_TRUE(fs::is_regular_file(DataRoot::Content() / "Config.json")) << DataRoot::Path();
  EXPECT_TRUE(fs::is_regular_file(DataRoot::LexiconFile())) << DataRoot::Path();
  // The programs in apps/ see the same data.
  const fs::path apps = DataRoot::RunningExecutable().parent_path().parent_path() / "apps";
  EXPECT_EQ(DataRoot::ForExecutable(apps / "crosswise"), DataRoot::Path());
}

}  // namespace
}  // namespace cw
