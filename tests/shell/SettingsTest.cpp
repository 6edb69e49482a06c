// The settings area driven headless as a player uses it: the switches and what they keep, the
// language picker switching the texts of the screens at once and the games kept per language,
// the feedback form against real collectors on 127.0.0.1, and quitting from the home screen.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "board/Appearance.h"
#include "board/BoardManager.h"
#include "board/TileView.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "platform/files/DataRoot.h"
#include "shell/GameShell.h"
#include "shell/ScriptFile.h"
#include "shell/settings/ShellSettings.h"
#include "shell/settings/UIBehaviour_FeedbackPopup.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"
#include "tools/server/ContentTreeServer.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// The build's assets with another settings.json (a short feedback time-out), for the runs that
// wait for a collector that never answers.
fs::path AssetsWithSettings(const fs::path& dir, const std::string& settingsJson) {
  const fs::path real = DataRoot::Assets();
  fs::create_directories(dir / "config");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "config") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "config"))
    if (entry.path().filename() != "settings.json")
      fs::create_symlink(entry.path(), dir / "config" / entry.path().filename());
  std::ofstream(dir / "config" / "settings.json") << settingsJson;
  return dir;
}

class SettingsTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::pair<std::string, std::string>> presets = {}, fs::path assets = {}) {
    shell.reset();
    GameShellOptions options;
    options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    options.core.dataDir = dir.Path() / "data";
    options.core.fixedNow = "2026-12-24T09:00";
    options.core.presetVariables = std::move(presets);
    options.core.assetsDir = std::move(assets);
    shell = std::make_unique<GameShell>(std::move(options));
    StepFor(shell->Config().splashTimeout + 1.6);
    ASSERT_TRUE(shell->MainScreenLoaded());
  }
  void StepFor(double seconds) {
    for (double t = 0.0; t < seconds; t += GameShell::kFrameSeconds) shell->Step();
  }
  // The first node, shown or not, whose name or path ends with `name`.
  Node& Find(const std::string& name) {
    Node* node = Search(shell->GetScene().Root(), "", name);
    if (!node) throw std::runtime_error("no node " + name);
    return *node;
  }
  static Node* Search(Node& node, const std::string& path, const std::string& name) {
    const std::string here = path.empty() ? node.Name() : path + "/" + node.Name();
    if (here == name || here.ends_with("/" + name)) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (Node* found = Search(node.Child(i), here, name)) return found;
    return nullptr;
  }
  // Taps the node's centre through the pointer input, as a player does, and lets a moment pass.
  void Tap(const std::string& name, double then = 0.4) {
    Node& node = Find(name);
    ASSERT_TRUE(node.ActiveInHierarchy()) << name;
    const RectF r = node.WorldRect();
    ScriptFile::TapAt(shell->GetScene(), {r.x + r.w / 2.0f, r.y + r.h / 2.0f});
    StepFor(then);
  }
  // Waits (in frames) for the form's request to come back.
  void WaitForTheAnswer() {
    UI_SupportHandler& form = *Find("Feedback").GetComponent<UIBehaviour_FeedbackPopup>()->Handler();
    ASSERT_TRUE(test::PumpUntil(shell->Core().Scheduler(), [&] {
      shell->Step();
      return !form.Sending();
    }));
    StepFor(0.4);
  }
  [[nodiscard]] const UI_SupportHandler& Form() {
    return *Find("Feedback").GetComponent<UIBehaviour_FeedbackPopup>()->Handler();
  }
  // The texts of the node and its shown descendants, joined.
  std::string Shown(const std::string& name, bool hiddenToo = false) {
    std::string joined;
    for (Text* text : Find(name).GetComponentsInChildren<Text>(hiddenToo)) {
      if (text->GetText().empty() || (!hiddenToo && !text->GetNode().ActiveInHierarchy())) continue;
      if (!joined.empty()) joined += "\n";
      joined += text->GetText();
    }
    return joined;
  }
  void Type(const std::string& text) {
    for (char c : text) {
      KeyEvent typed;
      typed.type = KeyEvent::Type::Text;
      typed.text = std::string(1, c);
      shell->onKey.Invoke(typed);
    }
  }
  void OpenSettings() {
    shell->State("Settings").Activate();
    StepFor(0.4);
    ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Settings"));
  }
  [[nodiscard]] std::string Stored(const std::string& key) {
    return shell->Core().Store().Get(key).value_or("(none)");
  }

  test::LogCapture quiet;
  test::TempDir dir;
  std::unique_ptr<GameShell> shell;
};

TEST_F(SettingsTest, SwitchesShowTheirSettingAndKeepItAcrossRuns) {
  Start();
  OpenSettings();
  SettingsVariables& vars = shell->Settings().Variables();
  EXPECT_TRUE(vars.soundEnabled.Value());
  EXPECT_TRUE(Find("SettingsMusic/Switch/On").ActiveSelf());
  Tap("SettingsMusic");
  EXPECT_FALSE(vars.musicEnabled.Value());
  EXPECT_TRUE(vars.soundEnabled.Value()) << "one switch, one setting";
  EXPECT_TRUE(Find("SettingsMusic/Switch/Off").ActiveSelf());
  EXPECT_FALSE(Find("SettingsMusic/Switch/On").ActiveSelf());
  Tap("SettingsSound");
  Tap("SettingsSound");
  Tap("SettingsSound");
  EXPECT_FALSE(vars.soundEnabled.Value());
  // Changed elsewhere, the switch follows.
  vars.musicEnabled.SetValue(true);
  StepFor(0.1);
  EXPECT_TRUE(Find("SettingsMusic/Switch/On").ActiveSelf());
  vars.musicEnabled.SetValue(false);
  StepFor(0.1);
  EXPECT_EQ(Stored("music_enabled"), "false");
  EXPECT_EQ(Stored("sound_enabled"), "false");

  Start();
  EXPECT_FALSE(shell->Settings().Variables().musicEnabled.Value());
  EXPECT_FALSE(shell->Settings().Variables().soundEnabled.Value());
  OpenSettings();
  EXPECT_TRUE(Find("SettingsMusic/Switch/Off").ActiveSelf());
  EXPECT_TRUE(Find("SettingsSound/Switch/Off").ActiveSelf());
  EXPECT_EQ(Shown("SettingsVersion"), "v 0.1.0");
}

// The look and the solving habits: the palette and text size rows step through their choices and
// show the one in use, the solving switches flip, everything is kept across runs, and the game
// screen opened afterwards is drawn in the chosen palette at the chosen size.
TEST_F(SettingsTest, LookAndSolvingSettingsAreKeptAndTheGameScreenFollowsThem) {
  Start();
  OpenSettings();
  EXPECT_EQ(Shown("SettingsPalette/Value"), "Normal");
  EXPECT_EQ(Shown("SettingsTextSize/Value"), "Normal");
  EXPECT_TRUE(Find("SettingsSkipFilled/Switch/On").ActiveSelf());
  EXPECT_TRUE(Find("SettingsBackspaceDeletes/Switch/Off").ActiveSelf());
  const std::vector<std::pair<std::string, std::string>> palettes{
      {"dark", "Dark"}, {"colour_blind", "Colour-blind"}, {"normal", "Normal"}, {"dark", "Dark"}};
  for (const auto& [stored, shown] : palettes) {
    Tap("SettingsPalette");
    EXPECT_EQ(Shown("SettingsPalette/Value"), shown);
    EXPECT_EQ(Stored("palette"), stored);
  }
  // The settings screen itself takes the palette at once.
  EXPECT_EQ(Find("SettingsCard").GetComponent<Image>()->GetColor(), PaletteFor(PaletteId::Dark).cardFill);
  EXPECT_EQ(Find("SettingsPalette/Label").GetComponent<Text>()->GetColor(), PaletteFor(PaletteId::Dark).cardText);
  const float normalLabel = static_cast<float>(Find("SettingsPalette/Label").GetComponent<Text>()->Style().fontSize);
  Tap("SettingsTextSize");
  Tap("SettingsTextSize");
  EXPECT_EQ(Shown("SettingsTextSize/Value"), "Larger");
  EXPECT_GT(static_cast<float>(Find("SettingsPalette/Label").GetComponent<Text>()->Style().fontSize), normalLabel * 1.3f)
      << "the rows' own labels grow with the setting";
  Tap("SettingsSkipFilled");
  Tap("SettingsBackspaceDeletes");
  StepFor(0.2);
  EXPECT_EQ(Stored("text_size"), "larger");
  EXPECT_EQ(Stored("skip_filled_squares"), "false");
  EXPECT_EQ(Stored("backspace_deletes"), "true");
  // Every row stays inside the card, and the card above Quit, at the largest size too.
  const RectF card = Find("SettingsCard").WorldRect();
  for (const char* row : {"SettingsSound", "SettingsPalette", "SettingsBackspaceDeletes", "SettingsFeedback"})
    EXPECT_LE(Find(row).WorldRect().Bottom(), card.Bottom() + 0.5f) << row;
  EXPECT_LT(card.Bottom(), Find("Quit").WorldRect().y);

  Start();
  OpenSettings();
  EXPECT_EQ(Shown("SettingsPalette/Value"), "Dark");
  EXPECT_EQ(Shown("SettingsTextSize/Value"), "Larger");
  EXPECT_TRUE(Find("SettingsSkipFilled/Switch/Off").ActiveSelf());
  EXPECT_TRUE(Find("SettingsBackspaceDeletes/Switch/On").ActiveSelf());
  Tap("SettingsBack");
  Tap("TodayMini", 1.0);
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Game"));
  const GamePalette& dark = PaletteFor(PaletteId::Dark);
  EXPECT_EQ(Find("Game/Content/Backdrop").GetComponent<Image>()->GetColor(), dark.background);
  EXPECT_EQ(Find("Game/Content/ClueBar").GetComponent<Image>()->GetColor(), dark.clueBarFill);
  ASSERT_NE(shell->LevelInPlay()->SelectedTile(), nullptr);
  TileView* cursor = shell->Board()->GetTileView(*shell->LevelInPlay()->SelectedTile());
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->Background().GetColor().WithAlpha(255), dark.tiles.selectedColor);
  // The larger clue takes a taller clue bar; the board gives up the room and does not overlap it.
  const RectF clueBar = Find("Game/Content/ClueBar").WorldRect();
  EXPECT_GT(clueBar.h, 90.0f);
  EXPECT_LE(Find("Game/Content/Tiles").WorldRect().Bottom(), clueBar.y);
  EXPECT_LE(clueBar.Bottom(), Find("Game/Content/Keyboard").WorldRect().y);
  // The solving switches reach the board.
  EXPECT_FALSE(shell->Board()->SkipFilled());
  EXPECT_TRUE(shell->Board()->BackspaceDeletes());

  // In a wide window the clue lists beside the board take the palette and the larger text too,
  // and the screen's backdrop spans the whole window.
  shell->GetScene().SetCanvasSize({1536.0f, 960.0f});
  StepFor(0.2);
  ASSERT_TRUE(Find("Game/Content/ClueLists").ActiveInHierarchy());
  EXPECT_GE(Find("Game/Content/Backdrop").WorldRect().w, 1536.0f);
  EXPECT_EQ(Find("ClueLists/Across").GetComponent<Image>()->GetColor(), dark.listFill);
  Node& down1 = Find("ClueLists/Down/Scroll/Rows/ClueDown1");
  EXPECT_GT(down1.WorldRect().h, 80.0f);
  EXPECT_EQ(down1.FindChild("Clue")->GetComponent<Text>()->Style().fontSize, ScaledFont(20, TextScale(TextSize::Larger)));
  EXPECT_LE(down1.FindChild("Number")->WorldRect().Right(), down1.FindChild("Clue")->WorldRect().x);
}

// At the largest text size, in every language, a row's label too long for one line wraps to a
// second rather than shrinking out of reading ("Rücktaste löscht den Buchstaben davor").
TEST_F(SettingsTest, EveryRowLabelStaysReadableAtTheLargestTextSizeInEveryLanguage) {
  for (const char* language : {"English", "German", "French", "Spanish"}) {
    SCOPED_TRACE(language);
    shell.reset();
    fs::remove_all(dir.Path() / "data");
    Start({{"text_size", "larger"}, {"language", language}});
    OpenSettings();
    StepFor(0.1);  // drawn once: the labels are laid out
    for (const char* row : {"SettingsSound", "SettingsMusic", "SettingsPalette", "SettingsTextSize",
                            "SettingsSkipFilled", "SettingsBackspaceDeletes", "SettingsLanguage", "SettingsFeedback"}) {
      Text& label = *Find(std::string(row) + "/Label").GetComponent<Text>();
      const int shown = label.ShownFontSize();
      EXPECT_GE(shown, 24) << row << ": " << label.GetText();
      ASSERT_NE(label.Layout(), nullptr);
      EXPECT_TRUE(label.Layout()->fits) << row << ": " << label.GetText();
    }
  }
}

// The boosters offered before a crossword keep readable names in every language: a name too
// long for one line takes two ("Falsche Buchstaben zeigen" shrank to 12 px).
TEST_F(SettingsTest, ThePreLevelBoostersNamesStayReadableInEveryLanguage) {
  for (const char* language : {"English", "German", "French", "Spanish"}) {
    SCOPED_TRACE(language);
    shell.reset();
    fs::remove_all(dir.Path() / "data");
    Start({{"language", language}});
    Tap("TodayClassic", 1.0);
    shell->State("PreLevelBoosters").Activate();  // as before a fresh crossword of a returning player
    StepFor(0.4);
    ASSERT_EQ(shell->UI().CurrentState(), &shell->State("PreLevelBoosters"));
    for (const char* booster : {"see_wrong", "show_word", "add_letters"}) {
      Node& row = Find(std::string("PreLevelToggle_") + booster);
      if (!row.ActiveInHierarchy()) continue;
      Text& name = *row.FindChild("Description")->GetComponent<Text>();
      EXPECT_GE(name.ShownFontSize(), 18) << booster << ": " << name.GetText();
      ASSERT_NE(name.Layout(), nullptr);
      EXPECT_TRUE(name.Layout()->fits) << booster << ": " << name.GetText();
    }
  }
}

// The audio player follows the switches once the stored ones are read: music muted stops the
// loop (and a muted start never plays it), sounds muted play no click.
TEST(ShellSettingsAudioTest, MusicAndClickFollowTheSwitches) {
  test::LogCapture quiet;
  test::TempDir dir;
  GameCoreOptions options;
  options.dataDir = dir.Path() / "data";
  options.fixedNow = "2026-12-24T09:00";
  // The second run starts with the music switched off in the first.
  for (bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "first run" : "music off at the start");
    GameCore core(options);
    AudioPlayer audio(DataRoot::Assets() / "sounds");
    ASSERT_TRUE(audio.Open({.driver = "dummy"}));
    ShellSettings settings(core, {.audio = &audio});
    core.Start();
    ASSERT_TRUE(test::PumpUntil(core.Scheduler(), [&] { return core.SystemsReady(); }));
    EXPECT_EQ(audio.CurrentMusic(), ShellSettings::kMusic);
    EXPECT_EQ(audio.IsMusicPlaying(), musicOn);
    EXPECT_EQ(audio.PlaySound("click"), musicOn);

    settings.Variables().musicEnabled.SetValue(!musicOn);
    settings.Variables().soundEnabled.SetValue(!musicOn);
    core.Step(0.02);
    EXPECT_EQ(audio.IsMusicPlaying(), !musicOn);
    EXPECT_EQ(audio.PlaySound("click"), !musicOn);
    if (musicOn) {
      settings.Variables().musicEnabled.SetValue(false);
      settings.Variables().soundEnabled.SetValue(false);
      core.Step(0.02);
    }
    core.Shutdown();
  }
}

// German picked in the language picker: the settings and the picker change at once, the home,
// the calendar, the shop and the game screen show German, the choice is kept, and the games in
// progress are those of the German player (none yet); back in English the English game is there.
TEST_F(SettingsTest, PickingALanguageSwitchesEveryScreenAndTheGamesAtOnce) {
  Start();
  Tap("TodayMini");
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Game"));
  Type("a");
  shell->onKey.Invoke(KeyEvent{.key = Key::Escape});
  StepFor(1.5);
  ASSERT_NE(Shown("TodayMini/Subtitle").find(" 1/"), std::string::npos) << "today's Mini is in progress";

  OpenSettings();
  EXPECT_EQ(Shown("SettingsTitle"), "Settings");
  Tap("SettingsLanguage");
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Languages"));
  for (const char* name : {"Button_SelectLanguage_English", "Button_SelectLanguage_German",
                           "Button_SelectLanguage_French", "Button_SelectLanguage_Spanish"})
    EXPECT_TRUE(Find(name).ActiveInHierarchy()) << name;
  EXPECT_EQ(Shown("Button_SelectLanguage_German"), "GERMAN");
  const Node& german = Find("Button_SelectLanguage_German");
  const Color deselected = german.GetComponent<Image>()->GetColor();

  const RectF r = Find("Button_SelectLanguage_German").WorldRect();
  ScriptFile::TapAt(shell->GetScene(), {r.x + r.w / 2.0f, r.y + r.h / 2.0f});
  // At once, without a frame in between.
  EXPECT_EQ(Shown("SettingsTitle"), "Einstellungen");
  EXPECT_EQ(Shown("Button_SelectLanguage_German"), "DEUTSCH");
  EXPECT_EQ(Shown("LanguagesTitle"), "Sprache");
  EXPECT_NE(german.GetComponent<Image>()->GetColor(), deselected) << "the chosen language is marked";
  EXPECT_EQ(Shown("SettingsLanguage"), "Sprache");
  EXPECT_EQ(Shown("CurrentLanguage"), "Deutsch");
  StepFor(0.2);
  EXPECT_EQ(Stored("language"), "German");

  Tap("LanguagesClose");
  Tap("SettingsBack");
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Main"));
  EXPECT_EQ(Shown("TodayCard/Heading"), "Tägliche Herausforderung");
  EXPECT_EQ(Shown("TodayClassic/Type"), "Klassisch");
  // The kind of crossword in German word order and agreement, not "Klassisch Kreuzworträtsel".
  EXPECT_TRUE(Shown("TodayClassic/Subtitle").ends_with("Klassisches Kreuzworträtsel")) << Shown("TodayClassic/Subtitle");
  EXPECT_EQ(Shown("TodayMini/Subtitle").find(" 1/"), std::string::npos) << "the German player has no game in progress";
  Tap("HomeCalendar");
  EXPECT_EQ(Shown("Calendar/Content/Card/Heading"), "Archiv");
  // A German week starts on Monday: the header begins "M D M", and today, Thursday the 24th, sits
  // in the fourth column.
  EXPECT_EQ(Shown("Weekday0") + Shown("Weekday1") + Shown("Weekday2") + Shown("Weekday6"), "MDMS");
  EXPECT_FLOAT_EQ(Find("CalendarDay24").WorldRect().x, Find("Weekday3").WorldRect().x);
  shell->onKey.Invoke(KeyEvent{.key = Key::Escape});
  StepFor(0.4);
  Tap("HomeShop");
  EXPECT_NE(Shown("ShopRestore"), "Restore purchases");
  EXPECT_EQ(Shown("ShopRestore"), "Käufe wiederherstellen");
  shell->onKey.Invoke(KeyEvent{.key = Key::Escape});
  StepFor(0.4);
  Tap("TodayMini");
  EXPECT_EQ(Shown("SolvedHome", true), "Start") << "the solved banner, shown later";

  // Back to English: the English game in progress is there again.
  shell->Core().Localization().SetCurrentLanguage(SystemLanguage::English);
  shell->onKey.Invoke(KeyEvent{.key = Key::Escape});
  StepFor(1.5);
  EXPECT_EQ(Shown("TodayCard/Heading"), "Daily challenge");
  EXPECT_NE(Shown("TodayMini/Subtitle").find(" 1/"), std::string::npos);
}

// The feedback form against collectors on 127.0.0.1: a 2xx closes it and the message is gone; a
// 500 and a collector that does not answer within the time-out keep the form open with the
// message and say so; the message also survives closing the form and a new run.
TEST_F(SettingsTest, FeedbackIsSentOrKeptWithAClearMessage) {
  std::vector<std::string> bodies;
  std::vector<std::string> contentTypes;
  std::mutex mutex;
  test::HttpTestServer server([&](httplib::Server& s, test::HttpTestServer& self) {
    s.Post("/ok/user-feedback-collector", [&](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      bodies.push_back(request.body);
      contentTypes.push_back(request.get_header_value("Content-Type"));
      response.status = 204;
    });
    s.Post("/broken/user-feedback-collector",
           [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    s.Post("/slow/user-feedback-collector", self.Stall("late", 5));
  });
  Start({{"levels_completed", "3"}},
        AssetsWithSettings(dir.Path() / "assets",
                           R"({"supportedLanguages":["English","German"],"applicationId":"test.app","feedbackTimeoutSeconds":0.5})"));
  SettingsVariables& vars = shell->Settings().Variables();
  OpenSettings();
  Tap("SettingsFeedback");
  ASSERT_EQ(shell->UI().CurrentState(), &shell->State("Feedback"));
  const std::string message = "The clues of today are lovely";

  // The counter and the send button follow the limits.
  Type("Fifteen letter");
  EXPECT_EQ(Shown("FeedbackCounter"), "14/16");
  Type("s!");
  EXPECT_EQ(Shown("FeedbackCounter"), "16/600");
  for (int i = 0; i < 16; ++i) shell->onKey.Invoke(KeyEvent{.key = Key::Backspace});
  EXPECT_EQ(Shown("FeedbackCounter"), "0/16");
  Tap("FeedbackSend");
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Feedback")) << "too short: nothing to send";
  Type(message);

  struct Case {
    const char* path;
    const char* status;
  };
  for (const Case& c : {Case{"/broken", "Your message could not be sent"}, Case{"/slow", "did not answer in time"}}) {
    SCOPED_TRACE(c.path);
    vars.feedbackCollectorUrl.SetValue(server.Url(c.path));
    Tap("FeedbackSend", 0.0);
    EXPECT_NE(Shown("FeedbackStatus").find("Sending"), std::string::npos);
    WaitForTheAnswer();
    EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Feedback"));
    EXPECT_NE(Shown("FeedbackStatus").find(c.status), std::string::npos) << Shown("FeedbackStatus");
    EXPECT_EQ(Form().InputText(), message);
  }
  // Put aside and the game run again: the message is still there.
  Tap("FeedbackClose");
  StepFor(0.2);
  Start();
  OpenSettings();
  Tap("SettingsFeedback");
  EXPECT_NE(Shown("FeedbackInput").find(message), std::string::npos);

  shell->Settings().Variables().feedbackCollectorUrl.SetValue(server.Url("/ok/"));
  Tap("FeedbackSend", 0.0);
  WaitForTheAnswer();
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Settings")) << "sent: the form closes";
  EXPECT_EQ(shell->Settings().Variables().feedbackDraft.Value(), "");
  std::lock_guard lock(mutex);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(contentTypes[0], "application/json");
  nlohmann::ordered_json payload = nlohmann::ordered_json::parse(bodies[0]);
  std::vector<std::string> members;
  for (const auto& [key, value] : payload.items()) {
    members.push_back(key);
    EXPECT_TRUE(value.is_string()) << key;
  }
  EXPECT_EQ(members, (std::vector<std::string>{"theme", "level", "localization", "version", "device", "resolution", "os",
                                               "cpu", "gpu", "ram", "device_id", "advertising_id", "app", "platform",
                                               "feedback"}));
  EXPECT_EQ(payload["feedback"], message);
  EXPECT_EQ(payload["localization"], "English");
  EXPECT_EQ(payload["theme"], "");
  EXPECT_EQ(payload["version"], "0.1.0");
  EXPECT_EQ(payload["app"], "io.crosswise.game");
  EXPECT_TRUE(payload["resolution"].get<std::string>().ends_with(" dpi")) << payload["resolution"];
  EXPECT_TRUE(payload["cpu"].get<std::string>().starts_with("type x cores: ")) << payload["cpu"];
  EXPECT_TRUE(payload["ram"].get<std::string>().ends_with("GB")) << payload["ram"];
}

// The whole road on this machine: the game's form posts to `crosswise-author serve`'s server,
// which appends the payload to its JSON-lines file.
TEST_F(SettingsTest, FeedbackReachesTheContentServersFile) {
  fs::create_directories(dir.Path() / "tree" / "server");
  ContentTreeServer server(dir.Path() / "tree" / "server");
  const int port = server.Start();
  Start();
  shell->Settings().Variables().feedbackCollectorUrl.SetValue("http://127.0.0.1:" + std::to_string(port));
  OpenSettings();
  Tap("SettingsFeedback");
  Type("Line one\nstill the same message");
  Tap("FeedbackSend", 0.0);
  WaitForTheAnswer();
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Settings"));
  EXPECT_EQ(server.FeedbackReceived(), 1u);
  std::ifstream in(dir.Path() / "tree" / "user-feedback.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line)["feedback"], "Line onestill the same message") << "Enter adds nothing";
  EXPECT_FALSE(std::getline(in, line)) << "one payload, one line";
}

// Escape on the home screen and the settings' Quit end the run as the window's close button
// does: no question, the loop stops, and what was just played is saved.
TEST_F(SettingsTest, QuittingFromTheHomeOrTheSettingsAsksNothing) {
  Start();
  shell->onKey.Invoke(KeyEvent{.key = Key::Escape});
  StepFor(0.1);
  EXPECT_TRUE(shell->Host().QuitRequested());
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Main")) << "no question popped up";

  Start();
  EXPECT_FALSE(shell->Host().QuitRequested());
  OpenSettings();
  shell->onKey.Invoke(KeyEvent{.key = Key::Escape});
  StepFor(0.4);
  EXPECT_EQ(shell->UI().CurrentState(), &shell->State("Main")) << "the back key leaves the settings first";
  EXPECT_FALSE(shell->Host().QuitRequested());
  OpenSettings();
  Tap("Quit");
  EXPECT_TRUE(shell->Host().QuitRequested());
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// Analytics events are stored from the start but leave the device only once the player turned
// SettingsAnalytics on; then they reach the collector, and the yes is kept across runs.
TEST_F(SettingsTest, AnalyticsAreSentOnlyOnceThePlayerAgrees) {
  fs::create_directories(dir.Path() / "served");
  std::ofstream(dir.Path() / "served/Config.json") << "{}";
  ContentTreeServer collector(dir.Path() / "served");
  const std::string url = "http://127.0.0.1:" + std::to_string(collector.Start());
  Start({{"analytics_collector_url", url}});
  AnalyticsStore* store = shell->Core().AnalyticsKit().Store();
  ASSERT_NE(store, nullptr);
  EXPECT_GT(store->Count(), 0u);  // the start's own events
  OpenSettings();
  EXPECT_TRUE(Find("SettingsAnalytics/Switch/Off").ActiveSelf());
  StepFor(1.0);
  EXPECT_EQ(collector.AnalyticsEventsReceived(), 0u);
  EXPECT_EQ(store->PendingCount(), store->Count());

  Tap("SettingsAnalytics");
  EXPECT_TRUE(Find("SettingsAnalytics/Switch/On").ActiveSelf());
  ASSERT_TRUE(test::PumpUntil(shell->Core().Scheduler(), [&] {
    shell->Step();
    return store->PendingCount() == 0;
  }));
  EXPECT_GT(collector.AnalyticsEventsReceived(), 0u);
  std::ifstream lines(collector.AnalyticsFile());
  const std::string received((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
  EXPECT_NE(received.find("\"name\":\"active_days_1\""), std::string::npos) << received;
  EXPECT_EQ(Stored("analytics_consent"), "true");
  Start({{"analytics_collector_url", url}});
  EXPECT_TRUE(shell->Core().AnalyticsKit().vars.consent.Value());
}

}  // namespace
}  // namespace cw
