// crosswise-author's import-puz and export: solvers' crossword files into a themed pack of the
// content tree and one crossword back out as .puz or .ipuz, run as the built tool.
#include <gtest/gtest.h>

#include <cstdlib>

#include "levels/RemoteLevelsSystem.h"
#include "model/formats/IpuzFile.h"
#include "model/formats/PuzFile.h"
#include "support/TestSupport.h"
#include "tools/authoring/AuthoringTestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::CatalogueEntries;
using test::FilesUnder;
using test::ReadText;
using test::ToolRun;

const fs::path kFormats = fs::path(CW_TEST_DATA_DIR) / "formats";

// Each test starts from its own temporary directory, so catalogue versions begin at v1 and nothing
// is left over from another test. The tool is judged by its exit code, its output and the files it
// leaves below `root`.
class CrosswordFilesCliTest : public ::testing::Test {
 protected:
  ToolRun Author(const std::vector<std::string>& args) { return test::RunAuthor(dir.Path(), args); }
  // Only builds the argument list; the caller hands it to Author. --new-catalogue is passed even
  // when a catalogue already exists, and the second import in the first test shows that this does
  // not reset it: the version still rises to v2.
  std::vector<std::string> Import(const std::vector<std::string>& names, const std::string& category = "category_solvers") {
    std::vector<std::string> args{"import-puz"};
    for (const std::string& name : names) args.push_back((kFormats / name).string());
    // push_back copies each pointer into a std::string, so nothing dangles later. root.c_str() is
    // a const char* only where paths are made of narrow characters, as on Linux.
    for (const char* a : {"--category", category.c_str(), "--out", root.c_str(), "--new-catalogue"}) args.push_back(a);
    return args;
  }
  LevelData Stored(const std::string& relative) {
    return RemoteLevelsSystem::ReadCrossword(ReadText(root / relative), cipher);
  }

  test::LogCapture logs;
  test::TempDir dir;
  // Built from `dir`, so it has to be declared after it: members are initialised in declaration
  // order.
  fs::path root = dir.Path() / "export";
  OrbynUtility_Encryption cipher{test::BuildKeys()};
};

TEST_F(CrosswordFilesCliTest, ImportPuzMakesAThemedPackThatIsEncipheredCataloguedAndVersioned) {
  // The order matters: crosswords are numbered in the order of the arguments, and `sides` below
  // follows it. mini.ipuz is fourth, so it becomes solvers_4 and is checked against sides[3],
  // which is 5.
  const std::vector<std::string> files{"mini.puz", "classic15.puz", "giant21.puz", "mini.ipuz", "classic15.ipuz", "giant21.ipuz"};
  ToolRun run = Author(Import(files));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Stored 6 crossword(s) in category category_solvers"), std::string::npos) << run.out;
  std::vector<std::string> expected;
  for (int n = 1; n <= 6; ++n) expected.push_back("ThemedPack/category_solvers/solvers_" + std::to_string(n) + " v1");
  EXPECT_EQ(CatalogueEntries(root / "Config.json"), expected);

  const int sides[] = {5, 15, 21, 5, 15, 21};
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    LevelData level = Stored("ThemedPack/category_solvers/solvers_" + std::to_string(n) + ".json");
    EXPECT_EQ(level.Id, "solvers_" + std::to_string(n));
    EXPECT_EQ(level.C, "category_solvers");
    EXPECT_EQ(level.W, sides[n - 1]);
    EXPECT_FALSE(level.Words.empty());
  }
  EXPECT_EQ(Stored("ThemedPack/category_solvers/solvers_1.json").Words.front()->word, "HEART");
  // The answers are not in the file as text.
  EXPECT_EQ(ReadText(root / "ThemedPack/category_solvers/solvers_1.json").find("HEART"), std::string::npos);

  // Imported again, the pack's crosswords are replaced and their versions go up, as in every import.
  ToolRun again = Author(Import({"mini.ipuz"}));
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // mini.ipuz is now the only argument, so it takes number 1 and replaces solvers_1, whose version
  // goes from 1 to 2.
  EXPECT_EQ(CatalogueEntries(root / "Config.json").front(), "ThemedPack/category_solvers/solvers_1 v2");
}

TEST_F(CrosswordFilesCliTest, ABadFileStoresNothing) {
  // A good import comes first, so there is a tree and a catalogue that a failed run could damage.
  ASSERT_EQ(Author(Import({"mini.puz"})).exitCode, 0);
  const std::vector<std::string> before = FilesUnder(root);
  const std::string catalogue = ReadText(root / "Config.json");
  for (const char* bad : {"rebus.puz", "scrambled.puz"}) {
    SCOPED_TRACE(bad);
    // The bad file stands between two good ones, so a tool that stored files as it read them would
    // leave classic15.puz behind. The separate category makes such a leftover show up as a new
    // path.
    ToolRun run = Author(Import({"classic15.puz", bad, "giant21.ipuz"}, "category_more"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find((kFormats / bad).string() + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    EXPECT_EQ(FilesUnder(root), before);
    // The list of files would not reveal a changed version number, so the catalogue's text is
    // compared as well.
    EXPECT_EQ(ReadText(root / "Config.json"), catalogue);
  }
  // Circles are left out with a warning, and the crossword is stored.
  ToolRun circles = Author(Import({"circles.puz"}, "category_circles"));
  EXPECT_EQ(circles.exitCode, 0) << circles.err;
  EXPECT_NE(circles.err.find("warning: " + (kFormats / "circles.puz").string() + ": its circled squares"),
            std::string::npos);
}

TEST_F(CrosswordFilesCliTest, ExportWritesALevelFileOrATextCrosswordAsPuzOrIpuz) {
  ASSERT_EQ(Author(Import({"classic15.ipuz"})).exitCode, 0);
  const fs::path level = root / "ThemedPack/category_solvers/solvers_1.json";
  const fs::path puz = dir.Path() / "out.puz";
  ToolRun run = Author({"export", level.string(), "--format", "puz", "--out", puz.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  CrosswordGrid written = PuzFile::Read(ReadText(puz), "out.puz");
  CrosswordGrid original = IpuzFile::Read(ReadText(kFormats / "classic15.ipuz"), "classic15.ipuz");
  // The crossword has gone from .ipuz through the enciphered level file to .puz, and its cells
  // must survive both conversions. For the clues only the count is compared, and the title is
  // expected to be the stored id.
  EXPECT_EQ(written.cells, original.cells);
  EXPECT_EQ(written.clues.size(), original.clues.size());
  EXPECT_EQ(written.title, "solvers_1");

  // A text crossword, to .ipuz in the current folder by default, read by Python's json.
  const fs::path text = test::AuthoringData() / "weather.txt";
  ToolRun ipuz = Author({"export", text.string(), "--format", "ipuz", "--out", (dir.Path() / "weather.ipuz").string()});
  ASSERT_EQ(ipuz.exitCode, 0) << ipuz.err;
  CrosswordGrid weather = IpuzFile::Read(ReadText(dir.Path() / "weather.ipuz"), "weather.ipuz");
  EXPECT_EQ(weather.width, 4);
  EXPECT_EQ(weather.title, "weather");
  ASSERT_NE(weather.FindClue(WordDirection::Down, 2), nullptr);
  EXPECT_EQ(weather.FindClue(WordDirection::Down, 2)->text, "Louse egg");
  // std::system gives 0 only when the command ran and exited with 0, so a machine without python3
  // skips this check instead of failing it. The quotes in the command keep a path with spaces in
  // one piece.
  if (std::system("python3 --version >/dev/null 2>&1") == 0) {
    const std::string check = "python3 '" + (kFormats / "check_ipuz.py").string() + "' '" +
                              (dir.Path() / "weather.ipuz").string() + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
  }

  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Three different causes: an input that does not exist, a text that does not parse and a format
  // the tool does not offer. The exit code only has to be nonzero; the reason in stderr tells the
  // cases apart.
  const std::vector<Case> refused{
      {{"export", (dir.Path() / "none.json").string(), "--format", "puz"}, "cannot read"},
      {{"export", (test::AuthoringData() / "broken.txt").string(), "--format", "puz"}, "six blank lines"},
      {{"export", level.string(), "--format", "pdf"}, "pdf not in {ipuz,puz}"},
  };
  for (const Case& c : refused) {
    ToolRun r = Author(c.args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace cw
