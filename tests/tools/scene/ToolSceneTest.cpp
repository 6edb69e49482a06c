// The tool scene driven headless: the preview board, its clue line, the path dialog, the status
// panel and the bulk operations, through the same taps and keys an operator uses.
#include "tools/scene/ToolScene.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "board/TileView.h"
#include "engine/ui/Text.h"
#include "shell/ScriptFile.h"
#include "support/TestSupport.h"
#include "tools/authoring/AuthoringTestSupport.h"
#include "tools/scene/CategoryDataContainer.h"
#include "tools/scene/ToolScriptRunner.h"
#include "tools/scene/UI_OptionSelector.h"
#include "tools/scene/UI_PathDialog.h"
#include "tools/scene/UI_StatusPanel.h"
#include "tools/server/ContentTreeServer.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::AuthoringData;

class ToolSceneTest : public ::testing::Test {
 protected:
  // One frame runs before the test body, so each test starts from a scene that has already stepped
  // once.
  ToolSceneTest() : scene(ToolSceneOptions{}) { scene.Step(); }

  // Gives taps, layout and posted work a few frames to take effect before a test looks at the
  // result.
  void Steps(int n = 3) {
    for (int i = 0; i < n; ++i) scene.Step();
  }
  // Steps frames until `done`, letting file work on other threads post its results.
  bool StepUntil(const std::function<bool()>& done) {
    // The limit is in real time and not in frames, because the awaited work runs on other threads.
    // A timeout returns false, so callers wrap the call in ASSERT_TRUE.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      scene.Step();
      std::this_thread::yield();
    }
    return true;
  }
  // Takes a node name or a path with slashes and presses its centre. Down and up come with no
  // frame between them, so whatever a tap leaves for a later frame needs Steps afterwards. The
  // ASSERT leaves only this helper; the calling test goes on after the failure.
  void Tap(const std::string& name) {
    Node* node = ScriptFile::FindNode(scene.GetScene().Root(), name);
    ASSERT_NE(node, nullptr) << name;
    RectF rect = node->WorldRect();
    PointF centre{rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f};
    scene.GetScene().Input().Down(0, centre);
    scene.GetScene().Input().Up(0, centre);
  }
  // Sends the whole string as one text event through the scene's key entry point. It names no
  // field, so the right one must already be taking input.
  void Type(const std::string& text) {
    KeyEvent key;
    key.type = KeyEvent::Type::Text;
    key.text = text;
    scene.HandleKey(key);
  }
  void Press(Key which) {
    KeyEvent key;
    key.key = which;
    scene.HandleKey(key);
  }
  // A node that cannot be found counts as not shown. After renaming a node, update the
  // EXPECT_FALSE checks too, since they would go on passing with the old name.
  bool Shown(const std::string& name) {
    Node* node = ScriptFile::FindNode(scene.GetScene().Root(), name);
    return node && node->ActiveInHierarchy();
  }
  // Chooses `path` in the open path dialog, typed key by key as the operator would.
  void ChoosePath(const fs::path& path) {
    ASSERT_TRUE(scene.Dialog().IsOpen());
    // The field may already hold text when the dialog opens, and typing would add to it.
    scene.Dialog().Input().Clear();
    Type(path.string());
    Tap("PathDialog/Card/OK");
  }

  // Declared before the scene, so messages logged while the scene is built are captured too.
  test::LogCapture logs;
  test::TempDir dir;
  // Goes after the scene, whose web client may still hold a connection to it.
  std::unique_ptr<ContentTreeServer> server;
  ToolScene scene;
};

TEST_F(ToolSceneTest, PreviewShowsTheSolvedBoardAndTheClueOfEachTappedTile) {
  Tap("ImportButton");
  ChoosePath(AuthoringData() / "weather.txt");
  Steps();
  ASSERT_TRUE(Shown("BoardScreen"));
  EXPECT_FALSE(Shown("StartPanel"));
  EXPECT_TRUE(Shown("NextButton"));

  GameLevelData& level = scene.LevelInPlay();
  ASSERT_EQ(level.W, 4);
  int activated = 0;
  for (const auto& tile : level.Tiles) {
    // Squares without a letter are skipped; the count checked after the loop keeps the test from
    // passing when every tile is skipped.
    if (!tile->IsActivated()) continue;
    ++activated;
    TileView* view = scene.ViewOf(*tile);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LetterText().GetText(), tile->CorrectLetter()) << tile->Column() << "," << tile->Row();
  }
  EXPECT_EQ(activated, 9);
  EXPECT_EQ(scene.HintText().GetText(), "1a. Daytime star");

  // A tap on a tile, and the word arrows, show that tile's clue.
  scene.Board().SelectNeighbourWord(true);
  // The next across word after 1 is 3, because number 2 belongs to a down word only.
  EXPECT_EQ(scene.HintText().GetText(), "3a. The thing itself");
  // Column 2 of row 0 is the N of SUN and also the first letter of NIT, 2 down. The direction is
  // still across, so the tap must bring back the clue of SUN and not that of NIT.
  TileView* n = scene.ViewOf(*level.GetTile(2, 0));
  RectF rect = n->GetNode().WorldRect();
  PointF centre{rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f};
  scene.GetScene().Input().Down(0, centre);
  scene.GetScene().Input().Up(0, centre);
  Steps();
  EXPECT_EQ(scene.HintText().GetText(), "1a. Daytime star");
  // The direction is set before the tile is selected, because selecting is what refreshes the clue
  // line and it looks up the word in the current direction.
  level.D = WordDirection::Down;
  level.SetSelectedTile(*level.GetTile(1, 0));  // in SUN only: no word down there
  EXPECT_EQ(scene.HintText().GetText(), "");

  Tap("ShowAnswers");
  level.SetSelectedTile(*level.GetTile(2, 1));
  Steps();
  EXPECT_EQ(scene.HintText().GetText(), "2d.(NIT) Louse egg");

  Tap("NextButton");
  Steps();
  EXPECT_TRUE(Shown("CategoryPanel"));
  EXPECT_FALSE(Shown("BoardScreen"));
  Tap("HomeButton");
  Steps();
  EXPECT_TRUE(Shown("StartPanel"));
  EXPECT_FALSE(Shown("CategoryPanel"));
  EXPECT_FALSE(Shown("NextButton"));
}

TEST_F(ToolSceneTest, PreviewingAnEditedFileAgainShowsItsNewWordsAndABrokenFileNamesItsLine) {
  const fs::path file = dir.Path() / "edited.txt";
  // The same path is previewed twice with different contents, so a board or level remembered by
  // file name would show the old words.
  test::PutCrossword(dir.Path(), "edited.txt", "weather.txt");
  ASSERT_TRUE(scene.OnFileSelected(file.string()));
  Steps();
  test::PutCrossword(dir.Path(), "edited.txt", "cat.txt");
  ASSERT_TRUE(scene.OnFileSelected(file.string()));
  Steps();
  EXPECT_EQ(scene.LevelInPlay().H, 3);
  EXPECT_EQ(scene.HintText().GetText(), "1a. Pet that purrs");
  // Column 1 of row 0 is the A of CAT. The tile's view is read as well as the level, since a
  // reused view could keep the U of SUN.
  EXPECT_EQ(scene.ViewOf(*scene.LevelInPlay().GetTile(1, 0))->LetterText().GetText(), "A");

  // Back to the start panel first, so the checks below can tell that a refused file leaves the
  // operator there.
  Tap("HomeButton");
  Status broken = scene.OnFileSelected((AuthoringData() / "broken.txt").string());
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.Message().find("broken.txt:6:"), std::string::npos) << broken.Message();
  EXPECT_NE(scene.Message().find("broken.txt:6:"), std::string::npos);
  EXPECT_TRUE(Shown("StartPanel"));
  EXPECT_FALSE(Shown("BoardScreen"));
  // One that parses but would show a quote cell is refused the same way.
  Status unplayable = scene.OnFileSelected((AuthoringData() / "stray_quote.txt").string());
  ASSERT_FALSE(unplayable);
  // The stray quote has become part of the answer, which therefore starts with a quote mark and
  // runs on to the word Across. The message gives the line of the file, 18.
  EXPECT_NE(unplayable.Message().find("stray_quote.txt:18: the answer \"RAN of 4 Across"), std::string::npos)
      << unplayable.Message();
  EXPECT_FALSE(Shown("BoardScreen"));
}

TEST_F(ToolSceneTest, PathDialogHandsBackTheTypedPathAndNothingOnCancel) {
  // One entry for each time the dialog answers. An empty optional stands for a cancel, which keeps
  // it apart from an empty path.
  std::vector<std::optional<std::string>> results;
  auto keep = [&](const std::optional<std::string>& path) { results.push_back(path); };

  scene.Dialog().Open("Select level file", "", keep);
  Tap("PathDialog/Card/PathField");
  Type("/tmp/levels/Pop Culture 2/");
  // Takes off the trailing slash, so the first result ends in "Pop Culture 2"; this shows that
  // Backspace edits the field and that spaces in a path are kept.
  Press(Key::Backspace);
  // Enter confirms like the OK button, and Escape further down cancels like the Cancel button.
  Press(Key::Enter);
  scene.Dialog().Open("Select level file", "", keep);
  Tap("PathDialog/Card/OK");  // blank: stays open
  EXPECT_TRUE(scene.Dialog().IsOpen());
  Type("/tmp/x.txt");
  Tap("PathDialog/Card/Cancel");
  scene.Dialog().Open("Select export directory", "", keep);
  Press(Key::Escape);

  // Three openings, three answers: the OK on a blank field must not have called back, and the text
  // typed before Cancel is dropped.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0], "/tmp/levels/Pop Culture 2");
  EXPECT_EQ(results[1], std::nullopt);
  EXPECT_EQ(results[2], std::nullopt);
  EXPECT_FALSE(scene.Dialog().IsOpen());
  EXPECT_FALSE(Shown("PathDialog"));
  // Cancelling the import picker logs it and changes nothing.
  Tap("ImportButton");
  Press(Key::Escape);
  EXPECT_TRUE(logs.Contains("Canceled"));
  EXPECT_TRUE(Shown("StartPanel"));
}

TEST_F(ToolSceneTest, StatusPanelShowsTheLastTwentyLinesAndStaysUpAfterAFailedCheck) {
  LoadingAnimation& status = scene.StatusLines();
  status.Show();
  scene.StatusPanel().Watch();
  for (int i = 1; i <= 21; ++i) status.UpdateStatus("line " + std::to_string(i));
  Steps();
  ASSERT_TRUE(Shown("StatusPanel/Container"));
  const std::string text = scene.StatusPanel().StatusText().GetText();
  EXPECT_EQ(text.find("line 1\n"), std::string::npos);
  EXPECT_EQ(text.rfind("line 2\n", 0), 0u);
  EXPECT_TRUE(text.ends_with("line 21"));
  status.Hide();
  Steps();
  EXPECT_FALSE(Shown("StatusPanel/Container"));

  // A content folder with a file that does not decipher: the panel stays, naming it last.
  test::WriteText(dir.Path() / "content" / "ThemedPack" / "bad.json", "{\"Id\": 1");
  // The JSON is cut off, so the check fails and the status lines stay up; the operator closes the
  // panel with its own button.
  Status check = scene.OnBulkCheckFileSelected((dir.Path() / "content").string());
  EXPECT_FALSE(check);
  Steps();
  EXPECT_TRUE(Shown("StatusPanel/Container"));
  EXPECT_TRUE(scene.StatusPanel().StatusText().GetText().ends_with("Loading: bad.json"));
  Tap("StatusPanel/Container/Card/Close");
  Steps();
  EXPECT_FALSE(Shown("StatusPanel/Container"));
}

TEST_F(ToolSceneTest, NewCategorySubPanelAddsTheTypedNameAndAnEmptyNameChangesNothing) {
  // The folder's name supplies the suggested category: "Pop Culture 2" gives category_pop_culture,
  // in lower case, with underscores and without the number.
  scene.OnBulkFileSelected((AuthoringData() / "packs" / "Pop Culture 2").string());
  Steps();
  CategoryDataContainer& panel = scene.BulkImportPanel();
  ASSERT_TRUE(Shown("BulkImportPanel"));
  EXPECT_FALSE(Shown("BulkImportPanel/Card/CategoryDropdown"));  // Daily first
  // Entry 0 is Daily and entry 1 the themed pack, the type for which a category is chosen.
  panel.TypeDropdown().Select(1);
  EXPECT_EQ(panel.SelectedValue(), "category_pop_culture");
  Tap("BulkImportPanel/Card/AddCategory");
  EXPECT_TRUE(Shown("BulkImportPanel/Card/NewCategory"));
  EXPECT_FALSE(Shown("BulkImportPanel/Card/Next"));
  // Saved with nothing typed: the sub-panel stays open and no option is added.
  Tap("BulkImportPanel/Card/NewCategory/SaveCategory");
  EXPECT_TRUE(Shown("BulkImportPanel/Card/NewCategory"));
  EXPECT_EQ(panel.Options().size(), 1u);
  Type("category_movies");
  Tap("BulkImportPanel/Card/NewCategory/SaveCategory");
  EXPECT_FALSE(Shown("BulkImportPanel/Card/NewCategory"));
  EXPECT_TRUE(Shown("BulkImportPanel/Card/Next"));
  // A newly added name is selected at once.
  EXPECT_EQ(panel.SelectedValue(), "category_movies");
  // There are two options now, so one step from the new name lands on the suggested one.
  panel.Dropdown().Step(1);
  EXPECT_EQ(panel.SelectedValue(), "category_pop_culture");
}

// The built command-line tool, run as a child process; stdout and stderr through files.
using ChildRun = test::ToolRun;

// A free function, so the tests outside the scene fixture can run the tool as well.
ChildRun Author(const fs::path& dir, std::vector<std::string> args) { return test::RunAuthor(dir, std::move(args)); }

// One kind of bulk import, with the type chosen in the scene and the tool command that must
// produce the same tree. `name` ends up in the test's name, so it may hold only characters that
// googletest accepts there.
struct BulkCase {
  const char* name;
  RemoteLevelType type;
  const char* folder;  // below the authoring fixtures
  const char* command;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from ToolSceneTest.
class ToolSceneBulkTest : public ToolSceneTest, public ::testing::WithParamInterface<BulkCase> {};

TEST_P(ToolSceneBulkTest, BulkImportThroughTheSceneWritesTheSameTreeAsTheCommandLine) {
  const BulkCase& c = GetParam();
  // The copy keeps the last part of the folder's name, since the category is derived from it.
  const fs::path source = dir.Path() / "input" / fs::path(c.folder).filename();
  fs::create_directories(source);
  for (const auto& entry : fs::directory_iterator(AuthoringData() / c.folder))
    fs::copy_file(entry.path(), source / entry.path().filename());
  const fs::path viaScene = dir.Path() / "scene";
  const fs::path viaCli = dir.Path() / "cli";

  Tap("ExportPathButton");
  ChoosePath(viaScene);
  EXPECT_EQ(scene.ExportPath, viaScene.string());
  Tap("BulkImportButton");
  ChoosePath(source);
  Steps();
  ASSERT_TRUE(Shown("BulkImportPanel"));
  // The panel opens on Daily, so only the themed pack needs the arrow.
  if (c.type == RemoteLevelType::ThemedPack) Tap("BulkImportPanel/Card/TypeDropdown/Next");
  EXPECT_EQ(scene.BulkImportPanel().SelectedRemoteLevelType(), c.type);
  Tap("BulkImportPanel/Card/Next");
  // The result stays empty until the import has finished, frames after the tap.
  ASSERT_TRUE(StepUntil([&] { return scene.LastBulkImport().has_value(); }));
  ASSERT_TRUE(scene.LastBulkImport()->ok) << scene.LastBulkImport()->error;
  Steps();
  EXPECT_TRUE(Shown("StartPanel"));
  EXPECT_FALSE(Shown("BulkImportPanel"));
  EXPECT_FALSE(Shown("StatusPanel/Container"));

  // The tool reads the same source folder, so any difference between the trees comes from the two
  // ways of importing.
  ChildRun cli = Author(dir.Path(), {c.command, source.string(), "--out", viaCli.string(), "--new-catalogue"});
  ASSERT_EQ(cli.exitCode, 0) << cli.err;
  const std::vector<std::string> files = test::FilesUnder(viaScene);
  // Two empty trees would compare equal, so this has to hold before the comparison means anything.
  ASSERT_FALSE(files.empty());
  // First the same set of paths, then the same bytes in each file, catalogue included. This needs
  // enciphering to give the same output for the same crossword in both runs.
  EXPECT_EQ(files, test::FilesUnder(viaCli));
  for (const std::string& file : files)
    EXPECT_EQ(test::ReadText(viaScene / file), test::ReadText(viaCli / file)) << file;
}

// The last argument names each case after its `name`, so the tests end in Packs and Dailies
// instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Folders, ToolSceneBulkTest,
                         ::testing::Values(BulkCase{"Packs", RemoteLevelType::ThemedPack, "packs/Pop Culture 2",
                                                    "bulk-packs"},
                                           BulkCase{"Dailies", RemoteLevelType::Daily, "daily", "bulk-daily"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A bulk import takes one file a frame, so the window keeps drawing and the status panel shows
// each file as it goes.
TEST_F(ToolSceneTest, BulkImportRunsAcrossFramesWithItsProgressInTheStatusPanel) {
  const fs::path source = dir.Path() / "Animals";
  // Three copies of one crossword under different numbers; the ids expected later, animals_1 to
  // animals_3, take their first part from the folder.
  for (int i = 1; i <= 3; ++i) test::PutCrossword(source, "x-y-" + std::to_string(i) + "-z.txt", "cat.txt");
  scene.SetExportPath((dir.Path() / "export").string());
  scene.OnBulkFileSelected(source.string());
  scene.BulkImportPanel().TypeDropdown().Select(1);
  Tap("BulkImportPanel/Card/Next");
  EXPECT_TRUE(scene.IsBusy());
  EXPECT_FALSE(scene.LastBulkImport().has_value()) << "nothing runs inside the tap";

  std::vector<std::string> shown;  // the panel's text after each frame that ends with the run going on
  // At most 20 frames, so an import that never ends fails at the check below the loop instead of
  // hanging the test.
  for (int frame = 0; frame < 20 && scene.IsBusy(); ++frame) {
    scene.Step();
    // The frame that finishes the import may already have hidden the panel, so its text is not
    // sampled.
    if (!scene.IsBusy()) break;
    ASSERT_TRUE(Shown("StatusPanel/Container"));
    shown.push_back(scene.StatusPanel().StatusText().GetText());
  }
  ASSERT_TRUE(scene.LastBulkImport().has_value());
  ASSERT_TRUE(scene.LastBulkImport()->ok) << scene.LastBulkImport()->error;
  EXPECT_EQ(scene.LastBulkImport()->storedIds, (std::vector<std::string>{"animals_1", "animals_2", "animals_3"}));
  EXPECT_GE(shown.size(), 2u);
  // Looks for one frame whose text has "Level 1 uploaded." and no mention of "Level 3". An import
  // done in a single frame would never show such a state.
  const bool midway = std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
    return text.find("Level 1 uploaded.") != std::string::npos && text.find("Level 3") == std::string::npos;
  });
  EXPECT_TRUE(midway) << "the panel showed the first file done before the last one started";
  Steps();
  EXPECT_FALSE(Shown("StatusPanel/Container"));
  EXPECT_TRUE(Shown("StartPanel"));
}

TEST_F(ToolSceneTest, BulkImportWithoutAnExportPathWritesNothing) {
  const fs::path source = dir.Path() / "Animals";
  test::PutCrossword(source, "x-y-1-z.txt", "cat.txt");
  const fs::path cwd = fs::current_path();
  // With an empty export path, relative output would land in the current folder. Moving it into
  // the temporary directory puts any such output where the checks look.
  fs::current_path(dir.Path());
  scene.OnBulkFileSelected(source.string());
  scene.BulkImportPanel().TypeDropdown().Select(1);
  scene.SaveBulkData();
  Steps();
  // The current folder belongs to the whole process, so it is restored before the checks and
  // before the temporary directory goes away.
  fs::current_path(cwd);
  EXPECT_FALSE(scene.IsBusy());
  EXPECT_FALSE(fs::exists(dir.Path() / "Config.json"));
  EXPECT_FALSE(fs::exists(dir.Path() / "ThemedPack"));
  EXPECT_NE(scene.Message().find("export path"), std::string::npos);
}

TEST_F(ToolSceneTest, OnboardingListIsWrittenToTheExportPath) {
  scene.SetExportPath(dir.Path().string());
  Tap("BulkImportOnboardingLevelsButton");
  ChoosePath(AuthoringData() / "onboarding");
  // Read straight after the choice with no frame in between: this import finishes inside the tap
  // on OK.
  const nlohmann::json list = test::ReadJson(dir.Path() / "Config_levels_onboarding.json");
  EXPECT_EQ(list["Data"].size(), 7u);
  EXPECT_NE(scene.Message().find("Config_levels_onboarding.json"), std::string::npos);
}

TEST_F(ToolSceneTest, ScriptDrivesThePreviewAndStopsOnAFailedExpectation) {
  ToolScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Load("tap ImportButton\ntype " + (AuthoringData() / "weather.txt").string() +
                              "\nkey ENTER\nwait 0.1\nexpect-shown BoardScreen\nexpect-shown StartPanel\n",
                          &error))
      << error;
  while (runner.Update(scene, ToolScene::kFrameSeconds)) scene.Step();
  EXPECT_TRUE(Shown("BoardScreen"));
  EXPECT_EQ(runner.ExitCode(), ToolScriptRunner::kExitWrongState);
  EXPECT_NE(runner.Error().find("script line 6"), std::string::npos);
  // A missing argument is found when the script is loaded, before any line of it runs.
  EXPECT_FALSE(runner.Load("tap\n", &error));
  EXPECT_EQ(error, "line 1: \"tap\" takes 1 argument");
}

TEST_F(ToolSceneTest, DownloadAsksForItsFolderOnceAndWritesTheDecipheredLevel) {
  const fs::path tree = dir.Path() / "tree";
  // The tree to download comes from the command-line tool, so the scene deciphers files that
  // another process has enciphered.
  ChildRun built = Author(dir.Path(), {"bulk-daily", (AuthoringData() / "daily").string(), "--out", tree.string(),
                                       "--new-catalogue"});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  server = std::make_unique<ContentTreeServer>(tree);
  const std::string base = "http://127.0.0.1:" + std::to_string(server->Start());
  const fs::path saved = dir.Path() / "decrypted";
  fs::create_directories(saved);

  Tap("DownloadAndDecryptButton");  // no address yet: nothing asked, nothing fetched
  EXPECT_FALSE(scene.Dialog().IsOpen());
  EXPECT_TRUE(logs.Contains("[RemoteLevelsHandler][OnDownloadAndDecryptButtonPressed] - Url is NULL or EMPTY!"));

  Tap("AddressInput");
  Type(base + "/Daily/2024_05/2024_05_12_Classic.json");
  Tap("DownloadAndDecryptButton");
  EXPECT_EQ(scene.Dialog().Prompt(), "Where to save the decrypted json");
  ChoosePath(saved);
  // Waits only for an answer of either kind; the dereferenced Status in the next check tells
  // whether the download succeeded.
  ASSERT_TRUE(StepUntil([&] { return scene.LastDownload().has_value(); }));
  ASSERT_TRUE(*scene.LastDownload()) << scene.LastDownload()->Message();
  EXPECT_EQ(test::ReadJson(saved / "2024-05-12_Classic_downloaded.json")["id"], "2024-05-12_Classic");

  // SetValue replaces the old address, where typing would have added to it.
  scene.AddressInput().SetValue(base + "/Daily/2024_02/2024_02_29_Mini.json");
  Tap("DownloadAndDecryptButton");
  // The folder chosen for the first download is reused, so no dialog may open.
  EXPECT_FALSE(scene.Dialog().IsOpen());
  // Relies on the press having cleared the earlier result. With that one still in place the wait
  // would end at once, before the second file was written.
  ASSERT_TRUE(StepUntil([&] { return scene.LastDownload().has_value(); }));
  EXPECT_TRUE(fs::exists(saved / "2024-02-29_Mini_downloaded.json"));
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
  const std::string bytes = test::ReadText(file);
  // A PNG starts with an eight-byte signature whose letters PNG stand at bytes 1 to 3. The header
  // chunk's length and type take the next eight bytes, then come width and height, so 24 bytes are
  // needed. Anything else gives {0, 0}, which cannot match a real size.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // Reads four bytes with the highest first. The cast stops a byte above 127 from turning negative
  // and spoiling the sum. For example 0, 0, 2, 28 gives 2 * 256 + 28 = 540.
  auto be = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be(16), be(20)};
}

TEST(AuthorPreviewTest, WritesTheBoardAsAPngOrNamesTheLineThatDoesNotParse) {
  test::TempDir dir;
  const fs::path png = dir.Path() / "board.png";
  ChildRun ok = Author(dir.Path(), {"preview", (AuthoringData() / "weather.txt").string(), "--screenshot", png.string()});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(PngSize(png), (std::pair{540, 960}));

  // Both failing runs are given this path. The check that no file exists shows that a text that
  // does not parse leaves no picture behind.
  const fs::path none = dir.Path() / "broken.png";
  ChildRun bad = Author(dir.Path(), {"preview", (AuthoringData() / "broken.txt").string(), "--screenshot", none.string()});
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("broken.txt:6:"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(none));
  ChildRun missing = Author(dir.Path(), {"preview", (dir.Path() / "nope.txt").string(), "--screenshot", none.string()});
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("nope.txt"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace cw
