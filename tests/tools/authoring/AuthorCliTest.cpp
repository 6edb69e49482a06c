// The command line, run as the built crosswise-author binary on the fixture folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "levels/LevelsTestSupport.h"
#include "support/TestSupport.h"
#include "tools/authoring/AuthoringTestSupport.h"
#include "tools/server/ContentTreeServer.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::AuthoringData;
using test::CatalogueEntries;
using test::FilesUnder;

using test::ToolRun;

// Runs the built command line tool as a child process and judges it by exit code, captured output
// and the files it leaves behind. Every test has its own temporary directory, yet runs within one
// test often build on each other: a later import extends the catalogue an earlier one wrote, so
// their order matters. Captured output is copied into the returned ToolRun, because the next run
// overwrites the files behind it. Where a published tree is needed, a ContentTreeServer runs
// inside the test process; the serve command is instead forked by hand, since it does not end by
// itself.
class AuthorCliTest : public ::testing::Test {
 protected:
  // Runs the tool with `args` and waits for it; stdout and stderr are collected through files.
  ToolRun Author(const std::vector<std::string>& args) { return test::RunAuthor(dir.Path(), args); }

  test::TempDir dir;
  // Initialised from `dir`, so it must stay declared after it. Nothing creates the folder here: a
  // test that needs an export root without a catalogue can rely on that.
  fs::path root = dir.Path() / "export";
};

TEST_F(AuthorCliTest, ImportPrintsTheSummaryOrTheJson) {
  ToolRun summary = Author({"import", (AuthoringData() / "weather.txt").string()});
  ASSERT_EQ(summary.exitCode, 0) << summary.err;
  EXPECT_EQ(summary.out,
            "Id: placeholder\nCategory: Weather\nType: Mini\nHeight: 4, Width: 4\nAcross Words:\n"
            "Nr: 1, Word: SUN, Clue: Daytime star, IsSpecial: False, X: 0, Y: 0\n"
            "Nr: 3, Word: IT, Clue: The thing itself, IsSpecial: False, X: 2, Y: 1\n"
            "Nr: 4, Word: WET, Clue: Rainy, IsSpecial: False, X: 0, Y: 2\nDown Words:\n"
            "Nr: 1, Word: SAW, Clue: Cut with a toothed blade, IsSpecial: False, X: 0, Y: 0\n"
            "Nr: 2, Word: NIT, Clue: Louse egg, IsSpecial: False, X: 2, Y: 0\n");

  ToolRun json = Author({"import", (AuthoringData() / "cat.txt").string(), "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["level"]["Id"], "placeholder");
  EXPECT_EQ(document["level"]["C"], "");
  EXPECT_EQ(document["level"]["W"], 4);
  EXPECT_EQ(document["level"]["H"], 3);
  ASSERT_EQ(document["words"].size(), 5u);
  EXPECT_EQ(
      document["words"][2],
      (nlohmann::json{{"d", 0}, {"w", "RAN"}, {"c", "Moved quickly"}, {"n", 4}, {"x", 0}, {"y", 2}, {"s", true}}));
  // The level in the output is a crossword the game can read.
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  // The level goes through the same steps as an encrypted level file: fill it from the dictionary,
  // then decrypt it with the build's keys, and count the words after that.
  LevelData level;
  level.FromDictionary(LevelDictionaryFromJson(document["level"]));
  level.Decrypt(cipher);
  EXPECT_EQ(level.Words.size(), 5u);

  ToolRun broken = Author({"import", (AuthoringData() / "broken.txt").string()});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find("broken.txt:6:"), std::string::npos) << broken.err;
  EXPECT_EQ(Author({"import", (dir.Path() / "none.txt").string()}).exitCode, 1);

  // Crosswords that parse but would play broken are refused at their answers line.
  for (const auto& [fixture, says] : {std::pair{"stray_quote.txt", "RAN of 4 Across holds a stray double quote"},
                                      std::pair{"missing_space.txt", "CAT3 of 1 Across is not in the grid"}}) {
    ToolRun refused = Author({"import", (AuthoringData() / fixture).string(), "--json"});
    EXPECT_EQ(refused.exitCode, 1) << fixture;
    // With --json the output may be read by another program, so a refused crossword must leave
    // stdout empty and put its message on stderr alone.
    EXPECT_EQ(refused.out, "") << fixture;
    EXPECT_NE(refused.err.find(std::string(fixture) + ":18: "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(says), std::string::npos) << refused.err;
  }

  // A board wider than the game builds is refused whole, however sound its answers.
  std::ifstream in(AuthoringData() / "cat.txt", std::ios::binary);
  std::string line, wide;
  // The first three lines of cat.txt are its grid, 4 cells wide; 116 more cells make each 120, the
  // width named in the error. The remaining lines are copied as they are, so the answers still
  // match and only the size can be at fault. getline drops the line end, hence the added one.
  for (int row = 0; std::getline(in, line); ++row) wide += (row < 3 ? line + std::string(116, '#') : line) + "\n";
  std::ofstream(dir.Path() / "wide.txt", std::ios::binary) << wide;
  ToolRun tooWide = Author({"import", (dir.Path() / "wide.txt").string()});
  EXPECT_EQ(tooWide.exitCode, 1);
  EXPECT_NE(tooWide.err.find("the grid is 120 x 3; a crossword has 1 to 21 cells a side"), std::string::npos)
      << tooWide.err;
}

// A pack's crosswords are listed by level number: level 10 after level 9, not after level 1.
TEST_F(AuthorCliTest, APacksCrosswordsAreListedByTheirLevelNumber) {
  const fs::path pack = dir.Path() / "Numbers";
  fs::create_directories(pack);
  const fs::path source = AuthoringData() / "packs" / "Pop Culture 2" / "x-y-7-z.txt";
  // The copies share one crossword and differ only in the number in their names. They are made out
  // of order on purpose, and a plain text sort would give 1, 10, 2, 9, so the expected 1, 2, 9, 10
  // needs a numeric comparison.
  for (int level : {10, 2, 1, 9}) fs::copy_file(source, pack / ("x-y-" + std::to_string(level) + "-z.txt"));
  ToolRun run = Author({"bulk-packs", pack.string(), "--category", "category_numbers", "--out", root.string(),
                        "--new-catalogue"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(CatalogueEntries(root / "Config.json"),
            (std::vector<std::string>{"ThemedPack/category_numbers/numbers_1 v1", "ThemedPack/category_numbers/numbers_2 v1",
                                      "ThemedPack/category_numbers/numbers_9 v1",
                                      "ThemedPack/category_numbers/numbers_10 v1"}));
}

TEST_F(AuthorCliTest, BulkImportsExtendTheCatalogueInTheExportRoot) {
  const std::string packs = (AuthoringData() / "packs" / "Pop Culture 2").string();
  // No --category is given, so it comes from the folder name: "Pop Culture 2" gives
  // category_pop_culture, without the trailing number. The crossword names take the level from the
  // file name, as in pop_culture_7.
  ToolRun first = Author({"bulk-packs", packs, "--out", root.string(), "--new-catalogue"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("Level 8 uploaded."), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Stored 2 crossword(s) in category category_pop_culture"), std::string::npos) << first.out;

  // This run needs no --new-catalogue, because the pack import has already left a Config.json in
  // the root. A file without a date is reported and passed over, and the run still succeeds.
  ToolRun daily = Author({"bulk-daily", (AuthoringData() / "daily").string(), "--out", root.string()});
  ASSERT_EQ(daily.exitCode, 0) << daily.err;
  EXPECT_NE(daily.out.find("Skipped (no date): undated-x-1-y.txt"), std::string::npos) << daily.out;
  // Imports the same pack again, now naming the category that was derived before. The entries must
  // go from v1 to v2 in place, with no second entry or file, while the daily ones stay at v1.
  ToolRun again = Author({"bulk-packs", packs, "--category", "category_pop_culture", "--out", root.string()});
  ASSERT_EQ(again.exitCode, 0) << again.err;

  EXPECT_EQ(
      CatalogueEntries(root / "Config.json"),
      (std::vector<std::string>{"ThemedPack/category_pop_culture/pop_culture_7 v2",
                                "ThemedPack/category_pop_culture/pop_culture_8 v2", "Daily/2024_02/2024_02_29_Mini v1",
                                "Daily/2024_05/2024_05_12_Mastery v1", "Daily/2024_05/2024_05_12_Classic v1"}));
  EXPECT_EQ(FilesUnder(root),
            (std::vector<std::string>{"Config.json", "Daily/2024_02/2024_02_29_Mini.json",
                                      "Daily/2024_05/2024_05_12_Classic.json", "Daily/2024_05/2024_05_12_Mastery.json",
                                      "ThemedPack/category_pop_culture/pop_culture_7.json",
                                      "ThemedPack/category_pop_culture/pop_culture_8.json"}));

  // The tree reads and deciphers, and a bad file in it is named.
  ToolRun check = Author({"check", root.string()});
  ASSERT_EQ(check.exitCode, 0) << check.err;
  EXPECT_NE(check.out.find("All 5 crossword file(s)"), std::string::npos) << check.out;
  // This file is well-formed JSON with the expected kind of keys, so a check that merely parsed
  // the tree would let it through. The failure has to come from reading the crossword inside it.
  test::WriteText(root / "Daily/2024_05/2024_05_13_Mini.json", R"({"Id":"x","C":"c","W":1,"H":1,"G":"AAAA"})");
  ToolRun bad = Author({"check", root.string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("bad crossword file " + (root / "Daily/2024_05/2024_05_13_Mini.json").string()),
            std::string::npos)
      << bad.err;
  EXPECT_EQ(Author({"check", (dir.Path() / "none").string()}).exitCode, 1);
}

TEST_F(AuthorCliTest, BulkImportErrorsExitNonZeroAndLoseNothing) {
  // A catalogue that cannot be read is never replaced by a new one.
  test::WriteText(root / "Config.json", "{\"Container\": [");
  ToolRun damaged = Author({"bulk-daily", (AuthoringData() / "daily").string(), "--out", root.string()});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_NE(damaged.err.find("Config.json cannot be read"), std::string::npos) << damaged.err;
  EXPECT_EQ(test::ReadText(root / "Config.json"), "{\"Container\": [");
  // No crossword file may appear either: the catalogue has to be read before anything is stored,
  // or the folder would hold files that no catalogue lists.
  EXPECT_EQ(FilesUnder(root), (std::vector<std::string>{"Config.json"}));
  fs::remove(root / "Config.json");

  // A stop part-way: the first file stays, the catalogue lists exactly it.
  const fs::path folder = dir.Path() / "daily";
  test::PutCrossword(folder, "a-2024-05-12-2-x.txt", "weather.txt");
  test::PutCrossword(folder, "b-2024-05-13-x.txt", "cat.txt");
  test::PutCrossword(folder, "c-2024-05-14-0-x.txt", "cat.txt");
  // The files are taken in name order. The first has a 2 after its date, which makes it a Classic,
  // and is stored; the second has no type number and stops the run; the third is never reached.
  // Unlike a missing date, a missing type is an error, not a skip.
  ToolRun stopped = Author({"bulk-daily", folder.string(), "--out", root.string(), "--new-catalogue"});
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_NE(stopped.err.find("Could not find game type in file name: b-2024-05-13-x.txt"), std::string::npos)
      << stopped.err;
  EXPECT_NE(stopped.err.find("stopped after 1 stored crossword(s)"), std::string::npos) << stopped.err;
  EXPECT_EQ(CatalogueEntries(root / "Config.json"), (std::vector<std::string>{"Daily/2024_05/2024_05_12_Classic v1"}));

  // A catalogue given on the command line, and category names that would leave the export root.
  test::WriteText(dir.Path() / "published.json", test::CatalogueText({{"ThemedPack", "category_old", "old_1", 4}}));
  ToolRun escape = Author({"bulk-packs", (AuthoringData() / "packs" / "Pop Culture 2").string(), "--category", "../up",
                           "--out", root.string(), "--catalogue", (dir.Path() / "published.json").string()});
  EXPECT_EQ(escape.exitCode, 1);
  EXPECT_NE(escape.err.find("not a safe folder name"), std::string::npos) << escape.err;
  EXPECT_FALSE(fs::exists(dir.Path() / "up"));
  // The root still holds the catalogue of the stopped run, with one Daily entry. The file given
  // with --catalogue takes precedence, so that entry is absent below, and old_1 keeps its v4
  // although its crossword file is not in this root.
  ToolRun extended = Author({"bulk-packs", (AuthoringData() / "packs" / "Pop Culture 2").string(), "--out",
                             root.string(), "--catalogue", (dir.Path() / "published.json").string()});
  ASSERT_EQ(extended.exitCode, 0) << extended.err;
  EXPECT_EQ(
      CatalogueEntries(root / "Config.json"),
      (std::vector<std::string>{"ThemedPack/category_old/old_1 v4", "ThemedPack/category_pop_culture/pop_culture_7 v1",
                                "ThemedPack/category_pop_culture/pop_culture_8 v1"}));

  // A folder name made of digits alone leaves no words to build a category from, so the import
  // asks for one instead of making up a name.
  const fs::path noLetters = dir.Path() / "2024";
  test::PutCrossword(noLetters, "a-b-1-c.txt", "cat.txt");
  ToolRun unnamed = Author({"bulk-packs", noLetters.string(), "--out", root.string()});
  EXPECT_EQ(unnamed.exitCode, 1);
  EXPECT_NE(unnamed.err.find("give one with --category"), std::string::npos) << unnamed.err;
  fs::create_directories(dir.Path() / "empty");
  // The category is given here, so the empty folder is the one thing left to fail on. An import
  // that finds nothing counts as an error, not as a success with zero files.
  EXPECT_EQ(Author({"bulk-packs", (dir.Path() / "empty").string(), "--category", "c", "--out", root.string()}).exitCode,
            1);
  EXPECT_NE(Author({"bulk-packs", "--out", root.string()}).exitCode, 0);  // usage error
}

// A fresh export folder: the catalogue to extend is the published one, found through the same
// remote configuration the game reads its content root from; a new one only when asked for.
TEST_F(AuthorCliTest, AFreshExportRootExtendsThePublishedCatalogueOrRefuses) {
  const fs::path served = dir.Path() / "served";
  test::WriteText(served / "Config.json", test::CatalogueText({{"ThemedPack", "category_old", "old_1", 4}}));
  ContentTreeServer server(served);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Start());
  // Written after Start because its text must contain the port, which is known only once the
  // server is running.
  test::WriteText(served / "remote.json", R"({"remote_levels_root_url": ")" + base + R"(", "other": "x"})");
  test::WriteText(served / "no_root.json", R"({"other": "x"})");
  const std::string packs = (AuthoringData() / "packs" / "Pop Culture 2").string();
  const std::vector<std::string> fresh = {"ThemedPack/category_pop_culture/pop_culture_7 v1",
                                          "ThemedPack/category_pop_culture/pop_culture_8 v1"};

  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* says;                  // in stderr; nullptr: the run succeeds
    std::vector<std::string> entries;  // of the written catalogue
  };
  // Published entries come first and keep their versions; the newly imported ones follow at v1.
  std::vector<std::string> extended = {"ThemedPack/category_old/old_1 v4"};
  extended.insert(extended.end(), fresh.begin(), fresh.end());
  const std::vector<Case> cases = {
      {"no source", {}, "--new-catalogue", {}},
      {"remote configuration", {"--remote-config", base + "/remote.json"}, nullptr, extended},
      {"file remote configuration", {"--remote-config", "file://" + (served / "remote.json").string()}, nullptr,
       extended},
      {"no root in it", {"--remote-config", base + "/no_root.json"}, "names no content root", {}},
      {"unreachable", {"--remote-config", base + "/missing.json"}, "cannot fetch the remote configuration", {}},
      {"asked for new", {"--new-catalogue"}, nullptr, fresh},
      {"given over new", {"--catalogue", (served / "Config.json").string(), "--new-catalogue"}, nullptr, extended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own output folder. In a shared one, the catalogue written by one case
    // would be found and extended by the next, and the options under test would no longer decide
    // the result.
    const fs::path out = dir.Path() / "out" / c.name;
    std::vector<std::string> args = {"bulk-packs", packs, "--out", out.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolRun run = Author(args);
    if (c.says) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
      EXPECT_FALSE(fs::exists(out)) << "nothing is written";
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CatalogueEntries(out / "Config.json"), c.entries);
  }
  // An export root with its own catalogue extends that one; the remote configuration is not asked.
  ToolRun again = Author({"bulk-packs", packs, "--out", (dir.Path() / "out" / "asked for new").string(),
                          "--remote-config", base + "/missing.json"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(CatalogueEntries(dir.Path() / "out" / "asked for new" / "Config.json"),
            (std::vector<std::string>{"ThemedPack/category_pop_culture/pop_culture_7 v2",
                                      "ThemedPack/category_pop_culture/pop_culture_8 v2"}));
}

TEST_F(AuthorCliTest, OnboardingWritesTheListOrSaysWhy) {
  ToolRun ok =
      Author({"onboarding", (AuthoringData() / "onboarding").string(), "--out", (dir.Path() / "list").string()});
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  nlohmann::json list = test::ReadJson(dir.Path() / "list/Config_levels_onboarding.json");
  EXPECT_EQ(list["Data"].size(), 7u);
  // This category has no underscore between its words, so it is a different string from the
  // category_pop_culture that bulk-packs derives.
  EXPECT_EQ(list["Data"][6]["C"], "category_popculture");

  ToolRun none = Author({"onboarding", (AuthoringData() / "packs").string(), "--out", (dir.Path() / "list2").string()});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("Invalid paths length!"), std::string::npos) << none.err;
  // The number of files is checked before any output is made, so a refused run does not even leave
  // the folder.
  EXPECT_FALSE(fs::exists(dir.Path() / "list2"));
}

TEST_F(AuthorCliTest, DownloadDeciphersOnePublishedCrossword) {
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  test::WriteText(dir.Path() / "tree/Daily/2024_05/2024_05_12_Classic.json",
                  test::LevelFileText(cipher, "2024-05-12_Classic", "category_sunday", "SUN"));
  ContentTreeServer server(dir.Path() / "tree");
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Start());

  ToolRun ok =
      Author({"download", base + "/Daily/2024_05/2024_05_12_Classic.json", "--out", (dir.Path() / "dl").string()});
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  // The output is named after the level's Id, 2024-05-12_Classic with hyphens, not after the file
  // in the URL, which is written with underscores.
  EXPECT_EQ(test::ReadJson(dir.Path() / "dl/2024-05-12_Classic_downloaded.json")["words"][0]["w"], "SUN");
  ToolRun missing = Author({"download", base + "/nope.json", "--out", (dir.Path() / "dl2").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("Failed to download from URL: " + base + "/nope.json"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(dir.Path() / "dl2"));
}

TEST_F(AuthorCliTest, ServeAnswersUntilStopped) {
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  test::WriteText(dir.Path() / "tree/Config.json",
                  test::CatalogueText({{"Daily", "2024_05", "2024_05_12_Classic", 1}}));
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  // RunAuthor waits for the tool to exit, which a server does not do by itself, so the process is
  // started by hand. The arguments are named, mutable strings because execv takes char* pointers,
  // and they are built before the fork. Port 0 lets the system pick a free port, which the test
  // then learns from the banner.
  std::string exe = CW_AUTHOR_EXE, cmd = "serve", tree = (dir.Path() / "tree").string(), flag = "--port", port = "0",
              feedbackFlag = "--feedback-file", feedback = (dir.Path() / "feedback.jsonl").string();
  char* argv[] = {exe.data(), cmd.data(), tree.data(), flag.data(), port.data(), feedbackFlag.data(), feedback.data(), nullptr};
  pid_t pid = fork();
  if (pid == 0) {
    // The child's stdout becomes the pipe. If execv fails, _exit ends the child at once, so it
    // does not carry on running the tests as a second copy of this process.
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    execv(exe.c_str(), argv);
    _exit(127);
  }
  // The parent must give up its write end, or the last read loop would never see the end of the
  // pipe once the tool has exited.
  close(pipeFds[1]);
  // Reading up to the first line end blocks until the tool has announced its address, so no sleep
  // is needed. Taking one byte at a time leaves any later output in the pipe for the read after
  // shutdown.
  std::string banner;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') banner.push_back(c);
  const std::size_t at = banner.find("http://127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << banner;
  // The address runs up to the next space. If none follows, the length becomes huge and substr
  // stops at the end of the banner.
  const std::string base = banner.substr(at, banner.find(' ', at) - at);

  WebResponse config = CurlWebClient::Fetch({.url = base + "/Config.json"});
  EXPECT_TRUE(config.ok) << config.error;
  EXPECT_EQ(config.body, test::ReadText(dir.Path() / "tree/Config.json"));
  EXPECT_EQ(CurlWebClient::Fetch({.url = base + "/Missing.json"}).status, 404);
  WebResponse posted = CurlWebClient::Fetch({.method = "POST", .url = base + "/user-feedback-collector",
                                             .body = R"({"feedback":"Nice"})",
                                             .headers = {{"Content-Type", "application/json"}}});
  EXPECT_TRUE(posted.ok) << posted.error;
  EXPECT_EQ(test::ReadText(feedback), "{\"feedback\":\"Nice\"}\n");

  // SIGTERM must lead to an orderly exit with code 0. A process killed by the signal itself would
  // fail WIFEXITED. The rest of the output is read after the wait, which works as long as it fits
  // in the pipe's buffer; a tool blocked on a full pipe would never exit.
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string rest;
  while (read(pipeFds[0], &c, 1) == 1) rest.push_back(c);
  close(pipeFds[0]);
  // The three requests are the catalogue, the missing file and the feedback post, so a 404 counts
  // too. Another fetch added above changes this number.
  EXPECT_NE(rest.find("Stopped after 3 request(s)"), std::string::npos) << rest;
}

// The feedback collector of the content server: each JSON object posted is one more line of the
// JSON-lines file beside the served folder; what is not a JSON object, an oversized body and a
// path out of the folder are refused and write nothing.
TEST_F(AuthorCliTest, TheContentServerCollectsFeedbackAndRefusesTheRest) {
  test::WriteText(dir.Path() / "tree/served/Config.json", "{}");
  test::WriteText(dir.Path() / "tree/secret.txt", "not served");
  ContentTreeServer server(dir.Path() / "tree" / "served");
  // By default the feedback file lies beside the served folder, not in it, so collected feedback
  // is not itself part of the served tree.
  EXPECT_EQ(server.FeedbackFile(), std::filesystem::absolute(dir.Path() / "tree" / "user-feedback.jsonl").lexically_normal());
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Start());
  auto post = [&](std::string body) {
    return CurlWebClient::Fetch({.method = "POST", .url = base + "/user-feedback-collector", .body = std::move(body),
                                 .headers = {{"Content-Type", "application/json"}}});
  };
  // The line break is an escape inside the JSON text and is written back as an escape, so one
  // object still takes one line. The spaces in the second post disappear because objects are
  // written in compact form.
  EXPECT_TRUE(post(R"({"feedback":"first\nline","level":"3"})").ok);
  EXPECT_TRUE(post(R"({ "feedback" : "second" })").ok);
  EXPECT_EQ(post("not json").status, 400);
  EXPECT_EQ(post(R"(["an","array"])").status, 400);
  // The filler alone is as long as the limit, and the JSON around it adds 15 bytes. The body is
  // otherwise a valid feedback object, so 413 can come only from its size.
  EXPECT_EQ(post(R"({"feedback":")" + std::string(ContentTreeServer::kMaxBodyBytes, 'x') + R"("})").status, 413);
  EXPECT_EQ(CurlWebClient::Fetch({.method = "POST", .url = base + "/Config.json", .body = "{}"}).status, 404);
  EXPECT_FALSE(CurlWebClient::Fetch({.url = base + "/../secret.txt"}).ok);
  EXPECT_FALSE(CurlWebClient::Fetch({.url = base + "/%2e%2e/secret.txt"}).ok);
  // Refused posts are not counted: of the requests above, just the first two add to the number and
  // to the file.
  EXPECT_EQ(server.FeedbackReceived(), 2u);
  EXPECT_EQ(test::ReadText(server.FeedbackFile()),
            "{\"feedback\":\"first\\nline\",\"level\":\"3\"}\n{\"feedback\":\"second\"}\n");
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(AuthorCliTest, CheckWithQualityRunsTheConstructionRulesOnGeneratedFiles) {
  const std::string texts = (dir.Path() / "texts").string();
  ASSERT_EQ(Author({"generate", "--kind", "mini", "--count", "3", "--out", texts}).exitCode, 0);
  // Checks a folder of crossword texts rather than an export tree. The tool's own generator must
  // meet the construction rules, and the reported total has to match the --count given above.
  ToolRun run = Author({"check", texts, "--quality"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("3 files checked, 0 with broken rules"), std::string::npos) << run.out;

  // A stray run of letters that no answer covers breaks the rules and is named.
  fs::path bad = fs::path(texts) / "gen-pack-9-x.txt";
  { std::ofstream(bad) << "ab\n\nnote\n\nAcross\n1. Clue\n\nDown\n\nAnswers\n\nAcross: 1. ab\n\nDown: \n"; }
  // The three generated files are still in the folder and have just passed, so the added file
  // alone turns the result into a failure.
  run = Author({"check", texts, "--quality"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.out.find("gen-pack-9-x.txt"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace cw
