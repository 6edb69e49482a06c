/*
 * Builds the node tree of the level tools and turns button presses and keys into calls on the
 * authoring classes. A file or folder operation usually runs from a button handler that refuses
 * while another is running, through AskForPath, to a function that takes the chosen path and
 * reports with SetMessage. The bulk import and the download finish in a callback; _busy is set
 * before they start and cleared there, while the other operations finish before they return.
 * Screens are switched by activating and hiding sibling nodes: GoToScreen handles just the two
 * category panels, so its callers set the start panel, board, footer and Next button themselves.
 */
#include "tools/scene/ToolScene.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "board/TileView.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "model/text_format/LevelParser.h"
#include "platform/files/DataRoot.h"
#include "board/ScreenLook.h"
#include "tools/scene/CategoryDataContainer.h"
#include "tools/scene/RemoteLevels_UI_WordHintView.h"
#include "tools/scene/ToolLook.h"
#include "tools/scene/UI_PathDialog.h"
#include "tools/scene/UI_StatusPanel.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDownloadPrefix = "[RemoteLevelsHandler][OnDownloadAndDecryptButtonPressed] - ";
constexpr std::string_view kOnboardingPrefix = "[OnBulkImportOnboardingLevelsButtonPressed] - ";
// Used both when the button is built and when SetExportPath gets an empty folder, so the two
// captions cannot drift apart.
constexpr const char* kNoExportPath = "Export path: (not chosen)";

// Wraps a finished string in the callable that the logger takes. The text is already built by
// then, whatever the severity.
void Log(const std::string& message, LogSeverity severity) {
  RemoteLevelsLogger::Log([&] { return message; }, severity);
}

// Empty text counts as blank, because all_of is true for an empty range. The cast matters for
// bytes above 127: std::isspace is undefined for a negative char.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// A folder as a picker hands it over: absolute, without a trailing separator.
std::string PickedFolder(const std::string& folder) {
  // A relative folder is resolved against the current working directory, and dot segments are
  // folded by text alone. "/data/levels/../pack/" becomes "/data/pack/" here, and the loop then
  // cuts it to "/data/pack". The size test keeps the root "/" from becoming empty.
  std::string text = fs::absolute(folder).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The constructor calls this for both the cipher keys and the sprites, so one override in the
// options moves both.
fs::path AssetsDir(const ToolSceneOptions& options) {
  return options.assetsDir.empty() ? DataRoot::Assets() : options.assetsDir;
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// _options comes first because the key loading reads it; the parameter has been moved from by
// then. _scheduler, _web, _encryption and _status must stay declared before the store, handler and
// controller that receive them, and _remoteConfig with its event before _almostCompleteDelay.
ToolScene::ToolScene(ToolSceneOptions options)
    : _options(std::move(options)),
      _web([this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); }),
      _encryption(CipherKeys::Load(AssetsDir(_options).string())),
      _urlHash(_scheduler, StringVariable::Config{.key = "tool_remote_levels_url_hash"}),
      _cachedLevels(_scheduler, CachedRemoteLevelsVariable::Config{.key = "tool_cached_remote_levels"}),
      _remoteLevelsSystem(_scheduler, _web, _encryption, nullptr, _urlHash, _cachedLevels, RemoteLevelsSettings{}),
      _levels(_scheduler, _remoteLevelsSystem, _encryption),
      _handler(_web, _encryption, _status),
      _controller(_remoteLevelsSystem, _encryption, _status),
      _seeWrong(_scheduler, BoolVariable::Config{.key = "tool_see_wrong"}),
      _debugModeEnabled(_scheduler, BoolVariable::Config{.key = "tool_debug_mode"}),
      _companionWords(_scheduler, IntVariable::Config{.key = "tool_companion_words"}),
      _almostCompleteDelay(_scheduler, IntVariable::Config{.key = "tool_almost_complete_delay", .defaultValue = 2},
                           RemoteConfigSource{_remoteConfig, _onRemoteConfigFetched}) {
  // No game start-up runs here: log lines from worker threads come back through this scene.
  AbstractLogger::SetMainThreadPoster([this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); });
  std::string error;
  // The font, sprite and scene renderers below all take this host's renderer, so nothing can be
  // built before the host exists.
  _host = SdlHost::Create({.headless = _options.headless, .title = "Crosswise tools"}, &error);
  if (!_host) throw std::runtime_error("cannot start the display: " + error);
  const fs::path assets = AssetsDir(_options);
  _fonts = std::make_unique<FontLibrary>(_host->GetRenderer());
  _sprites = std::make_unique<SpriteLibrary>(_host->GetRenderer(), assets / "sprites");
  _sceneRenderer = std::make_unique<SceneRenderer>(_host->GetRenderer(), *_fonts, _sprites.get());
  _loop = std::make_unique<GameLoop>(_scheduler, _tweens);

  _scene = std::make_unique<Scene>(_tweens, _scheduler);
  _scene->SetBackground(look::kBackground);
  // A change in the scene only asks the loop for a redraw; the drawing itself happens in the
  // callback handed to Attach below.
  _scene->SetDirtyListener([this] { _loop->RequestRedraw(); });
  _host->SetScene(_scene.get());
  _host->SetFontLibrary(_fonts.get());
  _host->SetSceneRenderer(_sceneRenderer.get());
  _host->SetKeyHandler([this](const KeyEvent& key) { HandleKey(key); });
  _host->SetQuitHandler([this] { _loop->RequestQuit(); });
  _host->Attach(*_loop, [this] { _sceneRenderer->Draw(*_scene); });

  Node& root = _scene->Root();
  // The panels are built before the GoToScreen, SetExportPath and RestorePanels calls at the end,
  // which dereference pointers that are null until the builders have filled them.
  BuildBoardScreen(root);
  BuildStartPanel(root);

  // A callable instead of a string: BulkImportPath changes each time a folder is picked, and the
  // panels can read the current value when they need it.
  auto bulkPath = [this] { return _controller.BulkImportPath; };
  Node& categories = root.CreateChild("CategoryPanel");
  categories.Stretch();
  _categoryDataContainer = &categories.AddComponent<CategoryDataContainer>(_remoteLevelsSystem, _focus,
                                                                          "Level category", bulkPath);
  _categoryDataContainer->onNext = [this] { GoToScreen(RemoteLevelsScreen::LevelSelection); };
  Node& bulk = root.CreateChild("BulkImportPanel");
  bulk.Stretch();
  _bulkImportCategoryDataContainer =
      &bulk.AddComponent<CategoryDataContainer>(_remoteLevelsSystem, _focus, "Bulk import", bulkPath);
  // Next in this panel starts the import instead of changing the screen; the panel is hidden only
  // when the import succeeds.
  _bulkImportCategoryDataContainer->onNext = [this] { SaveBulkData(); };

  BuildFooter(root);

  Node& status = root.CreateChild("StatusPanel");
  status.Stretch();
  status.SetSortingOrder(50);
  // The panel reads _busy through this callable, so the flag has to be up to date before the panel
  // is refreshed.
  _statusPanel = &status.AddComponent<UI_StatusPanel>(_status, _scheduler, [this] { return _busy; });
  Node& dialog = root.CreateChild("PathDialog");
  dialog.Stretch();
  // Higher than the status panel's 50, which ranks the dialog above it when both are shown.
  dialog.SetSortingOrder(60);
  _dialog = &dialog.AddComponent<UI_PathDialog>(_focus);

  // Taken as given, without the clean-up PickedFolder does for a folder chosen in the dialog.
  if (!_options.exportPath.empty()) SetExportPath(_options.exportPath);
  // Start: both category panels hidden, the start panel and the footer shown, Next hidden.
  GoToScreen(RemoteLevelsScreen::LevelSelection);
  // GoToScreen leaves the board alone, so it is hidden here, after BuildBoardScreen has already
  // made its default tiles.
  _gameView->SetActive(false);
  RestorePanels();
}

ToolScene::~ToolScene() {
  // The draw callback given to Attach dereferences _scene, so the host is detached before the
  // scene is destroyed.
  if (_host) _host->Detach();
  // The views let go of the tiles, the board and the variables before those go.
  _scene.reset();
  _boardManager.reset();
  // The poster captures this scene. Clearing it keeps later log lines from being posted to a
  // scheduler that no longer exists.
  AbstractLogger::SetMainThreadPoster(nullptr);
}

// ---- Building ------------------------------------------------------------------------------------

void ToolScene::BuildStartPanel(Node& root) {
  using namespace toollook;
  _importLevelPanel = &root.CreateChild("StartPanel");
  Node& panel = *_importLevelPanel;
  panel.Stretch();
  Caption(panel, "Title", {0.0f, 36.0f, look::kCanvasWidth, 70.0f}, "Crosswise", 56, Color::White(), TextAlign::Center,
          "Black");
  Caption(panel, "Subtitle", {0.0f, 104.0f, look::kCanvasWidth, 34.0f}, "Level tools", 24, look::kSoftWhite,
          TextAlign::Center);
  // The card keeps one margin on either side, and its contents are inset by a further 28 on either
  // side, hence the 56 taken off for inner.
  const float w = look::kCanvasWidth - 2.0f * look::kMargin;
  const float inner = w - 56.0f;
  Node& card = Card(panel, "Card", {look::kMargin, 160.0f, w, 690.0f});
  // The four operation buttons step down by 76: 62 of height and a gap of 14, giving tops of 28,
  // 104, 180 and 256. A further button has to move everything below it, and the message box
  // already ends at 678 of the card's 690.
  LabelledButton(card, "ImportButton", {28.0f, 28.0f, inner, 62.0f}, "Preview a level file")
      .onClick.Subscribe(this, [this] { OnImportButtonPressed(); });
  LabelledButton(card, "BulkImportButton", {28.0f, 104.0f, inner, 62.0f}, "Bulk import a folder")
      .onClick.Subscribe(this, [this] { OnBulkImportButtonPressed(); });
  LabelledButton(card, "BulkImportOnboardingLevelsButton", {28.0f, 180.0f, inner, 62.0f}, "Build the onboarding list")
      .onClick.Subscribe(this, [this] { OnBulkImportOnboardingLevelsButtonPressed(); });
  LabelledButton(card, "BulkCheckButton", {28.0f, 256.0f, inner, 62.0f}, "Check a content folder")
      .onClick.Subscribe(this, [this] { OnBulkCheckButtonPressed(); });

  Caption(card, "DownloadLabel", {28.0f, 342.0f, inner, 28.0f}, "Address of a published level", 20, look::kMutedInk);
  Node& field = look::Place(card, "AddressInput", {28.0f, 372.0f, inner, 62.0f});
  auto& background = field.AddComponent<Image>(look::kRowFill, ImageShape::RoundedRectangle, 12.0f);
  Node& label = field.CreateChild("Text");
  label.Stretch(16.0f, 0.0f, 16.0f, 0.0f);
  auto& text = label.AddComponent<Text>("", look::Style("Regular", 22, TextAlign::Left), look::kInk);
  text.SetAutoSize(11);
  _inputURLText = &field.AddComponent<UI_TextInput>(_focus, background, text, "https://...");
  // Submitting the field and pressing the button below share one handler, so both get the same
  // busy and blank checks.
  _inputURLText->onSubmit = [this] { OnDownloadAndDecryptButtonPressed(); };
  LabelledButton(card, "DownloadAndDecryptButton", {28.0f, 446.0f, inner, 62.0f}, "Download and decipher")
      .onClick.Subscribe(this, [this] { OnDownloadAndDecryptButtonPressed(); });

  Button& exportButton = LabelledButton(card, "ExportPathButton", {28.0f, 536.0f, inner, 62.0f}, kNoExportPath,
                                        kQuietButton, look::kInk, 20);
  exportButton.onClick.Subscribe(this, [this] { OnExportPathButtonPressed(); });
  // Kept so that SetExportPath can rewrite the caption; the button doubles as the display of the
  // current folder.
  _exportPathText = &ButtonLabel(exportButton);

  Node& message = look::Place(card, "Message", {28.0f, 608.0f, inner, 70.0f});
  TextStyle style = look::Style("Regular", 18, TextAlign::Center);
  // Messages can carry whole paths and exception texts, so they may need more than one line.
  style.wrap = true;
  _messageText = &message.AddComponent<Text>("", style, look::kMutedInk);
  _messageText->SetAutoSize(11);
}

void ToolScene::BuildBoardScreen(Node& root) {
  using namespace toollook;
  _gameView = &root.CreateChild("BoardScreen");
  Node& screen = *_gameView;
  screen.Stretch();
  Caption(screen, "Title", {0.0f, 30.0f, look::kCanvasWidth, 56.0f}, "Preview", 44, Color::White(), TextAlign::Center,
          "Bold");
  _previewTitle = &Caption(screen, "File", {24.0f, 88.0f, look::kCanvasWidth - 48.0f, 32.0f}, "", 20,
                           look::kSoftWhite, TextAlign::Center);
  _tiles = &look::Place(screen, "Tiles", {20.0f, 140.0f, 500.0f, 500.0f});
  _animatedTiles = &screen.CreateChild("AnimatedTiles");
  _animatedTiles->Stretch();

  Node& clue = Card(screen, "ClueLine", {20.0f, 660.0f, 500.0f, 100.0f});
  // The lambdas reach the board manager through this scene at the moment of the press. Capturing
  // the manager itself would leave them dangling once EnsureBlock replaces it.
  LabelledButton(clue, "PreviousWord", {12.0f, 20.0f, 56.0f, 60.0f}, "<", kQuietButton, look::kAccent, 28)
      .onClick.Subscribe(this, [this] { _boardManager->SelectNeighbourWord(false); });
  LabelledButton(clue, "NextWord", {432.0f, 20.0f, 56.0f, 60.0f}, ">", kQuietButton, look::kAccent, 28)
      .onClick.Subscribe(this, [this] { _boardManager->SelectNeighbourWord(true); });
  // The hint spans 80 to 420, between the arrows at 12 to 68 and 432 to 488, which leaves gaps of
  // 12 all along the 500 wide card.
  Node& hint = look::Place(clue, "Hint", {80.0f, 8.0f, 340.0f, 84.0f});
  TextStyle style = look::Style("Medium", 24, TextAlign::Center);
  style.wrap = true;
  _hintText = &hint.AddComponent<Text>("", style, look::kInk);
  _hintText->SetAutoSize(12);
  // Wired to the level manager and the direction event, not to the board manager, so it keeps
  // working when EnsureBlock builds a new one.
  hint.AddComponent<RemoteLevels_UI_WordHintView>(*_hintText, _debugModeEnabled, _levels.Levels(),
                                                  _onWordDirectionChangedEvent, _scheduler);

  _showAnswersButton = &LabelledButton(screen, "ShowAnswers", {20.0f, 778.0f, 500.0f, 60.0f}, "", kQuietButton,
                                       look::kInk, 22);
  // The press only flips the variable. The caption follows through the subscription below, so a
  // change made through DebugModeEnabled() updates it too.
  _showAnswersButton->onClick.Subscribe(this, [this] { _debugModeEnabled.SetValue(!_debugModeEnabled.Value()); });
  _debugModeEnabled.Subscribe(this, &ToolScene::UpdateShowAnswersLabel);
  // The button was created with an empty caption; this call fills it without waiting for the first
  // change.
  UpdateShowAnswersLabel();
  // Needs _tiles and _animatedTiles from above. From here on _boardManager is set, which the arrow
  // buttons and HandleKey rely on.
  EnsureBlock(kDefaultBlock);
}

void ToolScene::BuildFooter(Node& root) {
  using namespace toollook;
  _gameFooterOverlay = &root.CreateChild("Footer");
  _gameFooterOverlay->Stretch();
  Node& footer = look::Place(*_gameFooterOverlay, "Bar", {0.0f, 868.0f, look::kCanvasWidth, 92.0f});
  footer.AddComponent<Image>(Color::Rgba(0x0A224AE0));
  // Three margins, left, middle and right, are taken off before halving, so Next starts at two
  // margins plus one button width.
  const float w = (look::kCanvasWidth - 3.0f * look::kMargin) / 2.0f;
  LabelledButton(footer, "HomeButton", {look::kMargin, 16.0f, w, 60.0f}, "Home", kQuietButton, look::kInk)
      .onClick.Subscribe(this, [this] { OnHomeButtonPressed(); });
  _nextButton = &LabelledButton(footer, "NextButton", {2.0f * look::kMargin + w, 16.0f, w, 60.0f}, "Next",
                                look::kGreen);
  _nextButton->onClick.Subscribe(this, [this] { OnNextButtonPressed(); });
}

void ToolScene::EnsureBlock(int n) {
  // The block only grows. With the default of 15, a level of 12 by 9 reuses it, while one of 18 by
  // 10 gets a new 18 by 18 block that later smaller levels share.
  if (n <= _block) return;
  // The board manager keeps the block it first found, so a larger block gets a new manager.
  _boardManager.reset();
  while (_tiles->ChildCount() > 0) _tiles->DestroyChild(_tiles->Child(0));
  // The manager is created before the tile views because their links hold a reference to it. It
  // gets the tiles container only once the new views are inside.
  _boardManager = std::make_unique<BoardManager>(BoardManagerLinks{
      _levels.Levels(), _scheduler, _tweens, _processes, _seeWrong, _companionWords, _almostCompleteDelay,
      _levels.onLevelCompleted, _onWordDirectionChangedEvent, _onBoosterUsed});
  CreateTileViewBlock(*_tiles, n,
                      TileViewLinks{*_boardManager, _levels.Levels(), _scheduler, _tweens,
                                    _onWordDirectionChangedEvent, _seeWrong});
  _boardManager->SetTilesContainer(_tiles);
  _boardManager->SetAnimatedTilesContainer(_animatedTiles);
  _block = n;
}

// Defined here because the header only forward declares Button, and GetNode needs the full type.
Node& ToolScene::NextButtonNode() { return _nextButton->GetNode(); }

// The view belongs to the current block. EnsureBlock destroys it when a larger level is previewed,
// so the pointer must not be kept across OnFileSelected.
TileView* ToolScene::ViewOf(const Tile& tile) const { return _boardManager->GetTileView(tile); }

// ---- Frames and keys ---------------------------------------------------------------------------

void ToolScene::Step(double dt) {
  // Events are handled before the loop step, so a key press can take effect in the same frame.
  _host->Pump(0.0);
  _loop->Step(dt);
}

bool ToolScene::SaveScreenshot(const fs::path& path, std::string* error) {
  // Draws directly instead of relying on the loop, so the image shows scene changes that no frame
  // has drawn yet.
  _sceneRenderer->Draw(*_scene);
  return _host->SaveScreenshot(path, error);
}

void ToolScene::HandleKey(const KeyEvent& key) {
  // The order is a priority: text focus first, then an open dialog, which swallows whatever the
  // focus left over, and last the board, which reacts only to key-down events while its screen is
  // active. Without the dialog test, arrows typed over an open dialog would move the word
  // selection behind it.
  if (_focus.HandleKey(key)) return;
  if (_dialog->IsOpen()) return;
  if (key.type != KeyEvent::Type::Down || !_gameView->ActiveSelf()) return;
  if (key.key == Key::Left || key.key == Key::Up) _boardManager->SelectNeighbourWord(false);
  if (key.key == Key::Right || key.key == Key::Down || key.key == Key::Tab) _boardManager->SelectNeighbourWord(true);
  if (key.key == Key::Space) _boardManager->SwitchDirection();
}

// ---- Panels ------------------------------------------------------------------------------------

void ToolScene::RestorePanels() {
  // Leaves the board and the category panels as they are; a caller that may have one of them open
  // hides it itself.
  _importLevelPanel->SetActive(true);
  _gameFooterOverlay->SetActive(true);
  _nextButton->GetNode().SetActive(false);
}

void ToolScene::SetMessage(std::string text) {
  // Stored first and shown from the stored copy, since text is empty or unspecified after the
  // move. Message() returns the same string.
  _message = std::move(text);
  _messageText->SetText(_message);
}

void ToolScene::UpdateShowAnswersLabel() {
  toollook::ButtonLabel(*_showAnswersButton)
      .SetText(_debugModeEnabled.Value() ? "Show answers: on" : "Show answers: off");
}

bool ToolScene::RefuseWhileBusy() {
  // True means the caller must return at once. Only SaveBulkData and StartDownload raise _busy,
  // and their callbacks lower it.
  if (!_busy) return false;
  SetMessage("Wait until the running operation ends");
  return true;
}

void ToolScene::GoToScreen(RemoteLevelsScreen screen) {
  Node& categories = _categoryDataContainer->GetNode();
  Node& bulk = _bulkImportCategoryDataContainer->GetNode();
  // LevelSelection matches neither comparison, so passing it simply hides both category panels.
  categories.SetActive(screen == RemoteLevelsScreen::CategorySelection);
  bulk.SetActive(screen == RemoteLevelsScreen::BulkImportSelection);
  // Enabling a panel resets it; one shown again is reset as well.
  if (screen == RemoteLevelsScreen::CategorySelection) _categoryDataContainer->Reset();
  if (screen == RemoteLevelsScreen::BulkImportSelection) _bulkImportCategoryDataContainer->Reset();
}

void ToolScene::OnHomeButtonPressed() {
  // Only the view changes: a running import or download carries on, and _busy stays set until its
  // callback comes.
  _gameView->SetActive(false);
  GoToScreen(RemoteLevelsScreen::LevelSelection);
  _importLevelPanel->SetActive(true);
  _gameFooterOverlay->SetActive(true);
  _nextButton->GetNode().SetActive(false);
}

void ToolScene::OnNextButtonPressed() {
  // Next is made visible only by OnFileSelected, which has already hidden the start panel, so only
  // the board has to give way. The footer stays, and Home leads back.
  _gameView->SetActive(false);
  _nextButton->GetNode().SetActive(false);
  GoToScreen(RemoteLevelsScreen::CategorySelection);
}

// ---- Preview -----------------------------------------------------------------------------------

void ToolScene::AskForPath(const std::string& prompt, const std::string& initial, std::string canceled,
                           std::function<void(const std::string& path)> onPicked, const std::string& title) {
  // The answer arrives through the callback, so both the cancel text and the continuation are
  // moved into it and outlive this call. An empty optional means canceled: that is logged, and
  // onPicked never runs.
  _dialog->Open(
      prompt, initial,
      [this, canceled = std::move(canceled), onPicked = std::move(onPicked)](const std::optional<std::string>& path) {
        if (!path) {
          Log(canceled, LogSeverity::Info);
          return;
        }
        onPicked(*path);
      },
      title);
}

void ToolScene::OnImportButtonPressed() {
  if (RefuseWhileBusy()) return;
  // The returned Status is dropped because OnFileSelected has already put any failure in the
  // message.
  AskForPath("Select level file", "", "Canceled", [this](const std::string& path) { (void)OnFileSelected(path); });
}

Status ToolScene::OnFileSelected(const std::string& path) {
  std::shared_ptr<LevelData> level;
  try {
    // Runs before anything on screen is touched, so a file that fails to parse leaves the current
    // view and the level in play as they were.
    level = _handler.OnFileSelected(path);
  } catch (const std::exception& e) {
    Log(e.what(), LogSeverity::Error);
    SetMessage(e.what());
    return Status::Failure(e.what());
  }
  // The block is square, so the longer side decides: a level 12 wide and 17 high asks for 17.
  EnsureBlock(std::max(level->W, level->H));
  // A refusal returns before any panel is switched, so the operator stays on the current screen
  // with the reason in the message.
  if (!_levels.SetActiveLevelData(*level)) {
    std::string why = path + ": the level's words do not decipher";
    SetMessage(why);
    return Status::Failure(why);
  }
  // Only the file name is shown, followed by a middle dot and the size, with a multiplication sign
  // between width and height.
  _previewTitle->SetText(fs::path(path).filename().string() + " \u00B7 " + std::to_string(level->W) + " \u00D7 " +
                         std::to_string(level->H));
  GoToScreen(RemoteLevelsScreen::LevelSelection);
  _gameView->SetActive(true);
  _boardManager->GeneratePuzzle(true);
  _importLevelPanel->SetActive(false);
  _gameFooterOverlay->SetActive(true);
  _nextButton->GetNode().SetActive(true);
  SetMessage("");
  return Status::Success();
}

// ---- Export path -------------------------------------------------------------------------------

void ToolScene::SetExportPath(const std::string& folder) {
  // The field, the level store and the caption have to agree. Assigning ExportPath directly would
  // leave the other two on the old folder.
  ExportPath = folder;
  _remoteLevelsSystem.SetExportRoot(folder);
  _exportPathText->SetText(folder.empty() ? std::string(kNoExportPath) : "Export path: " + folder);
}

void ToolScene::OnExportPathButtonPressed() {
  if (RefuseWhileBusy()) return;
  // Copied before the next line clears ExportPath, so the dialog can offer the old folder as its
  // initial text. A cancel therefore leaves no export path, and SaveBulkData refuses until one is
  // picked.
  const std::string previous = ExportPath;
  SetExportPath("");
  AskForPath("Select export directory", previous, "Canceled",
             [this](const std::string& folder) { SetExportPath(PickedFolder(folder)); });
}

// ---- Bulk import -------------------------------------------------------------------------------

void ToolScene::OnBulkImportButtonPressed() {
  if (RefuseWhileBusy()) return;
  // Picking the folder imports nothing yet: it opens the panel for type and category, and that
  // panel's Next calls SaveBulkData.
  AskForPath("Select levels directory", "", "Canceled", [this](const std::string& folder) {
    Log("Selected: " + folder, LogSeverity::Debug);
    OnBulkFileSelected(folder);
  });
}

void ToolScene::OnBulkFileSelected(const std::string& path) {
  _importLevelPanel->SetActive(false);
  _gameView->SetActive(false);
  _gameFooterOverlay->SetActive(true);
  _nextButton->GetNode().SetActive(false);
  // Set before GoToScreen below, which resets the panel that reads this path through its callable.
  _controller.BulkImportPath = PickedFolder(path);
  // The panel lists the categories of the catalogue the import will extend.
  try {
    // If the load throws, the store keeps the catalogue it had and the panel still opens.
    // SaveBulkData loads again and stops there if that fails too.
    _remoteLevelsSystem.SetRemoteLevelsConfig(
        DataContainersController::LoadStartingCatalogue(_options.catalogue, ExportPath));
  } catch (const std::exception& e) {
    Log(e.what(), LogSeverity::Error);
    SetMessage(e.what());
  }
  GoToScreen(RemoteLevelsScreen::BulkImportSelection);
}

void ToolScene::SaveBulkData() {
  if (RefuseWhileBusy()) return;
  // Without a chosen export root the tree would land in whatever folder the tool started in.
  if (ExportPath.empty()) {
    Log("No export path chosen: the bulk import writes nothing", LogSeverity::Error);
    SetMessage("Choose an export path first (Home, then Export path)");
    // The start panel, where SetMessage writes, is hidden while the bulk panel is open, so the
    // refusal goes to the status panel as well.
    _status.Show();
    _status.UpdateStatus("Choose an export path first: nothing was written.");
    _statusPanel->Watch();
    return;
  }
  try {
    // Loaded again instead of reusing what OnBulkFileSelected set, so the import extends the
    // catalogue as it stands now, for example after an earlier import into the same export root.
    _remoteLevelsSystem.SetRemoteLevelsConfig(
        DataContainersController::LoadStartingCatalogue(_options.catalogue, ExportPath));
  } catch (const std::exception& e) {
    Log(e.what(), LogSeverity::Error);
    SetMessage(e.what());
    return;
  }
  _remoteLevelsSystem.SetExportRoot(ExportPath);
  const RemoteLevelType type = _bulkImportCategoryDataContainer->SelectedRemoteLevelType();
  const std::string category = _bulkImportCategoryDataContainer->SelectedValue();
  // Raised before the controller is called. If the callback came before that call returned,
  // setting the flag afterwards would leave the scene busy for good.
  _busy = true;
  // Emptied so that LastBulkImport() has a value only once this run has ended.
  _lastBulkImport.reset();
  _controller.SaveBulkData(type, category, [this](const BulkImportResult& result) {
    _busy = false;
    _lastBulkImport = result;
    // Success closes the bulk panel and returns to the start panel. A failure leaves it open with
    // BulkImportPath unchanged, so Next can be pressed again.
    if (result.ok) {
      RestorePanels();
      _bulkImportCategoryDataContainer->GetNode().SetActive(false);
      // With 12 stored and 2 skipped this reads "Stored 12 crossword(s) under <folder>; skipped 2
      // without a date". The second part is dropped when nothing was skipped.
      SetMessage("Stored " + std::to_string(result.storedIds.size()) + " crossword(s) under " + ExportPath +
                 (result.skipped.empty() ? "" : "; skipped " + std::to_string(result.skipped.size()) + " without a date"));
    } else {
      // Crosswords stored before the error are still counted, so a failed run can report a number
      // above zero.
      SetMessage("Stopped after " + std::to_string(result.storedIds.size()) + " stored crossword(s): " + result.error);
      _status.UpdateStatus("Stopped: " + result.error);
    }
    // Comes after _busy is cleared, because the panel asks for that flag.
    _statusPanel->Refresh(0.0);
  });
  _statusPanel->Watch();
}

// ---- Onboarding list ---------------------------------------------------------------------------

void ToolScene::OnBulkImportOnboardingLevelsButtonPressed() {
  if (RefuseWhileBusy()) return;
  AskForPath(
      "Select onboarding levels directory", "", std::string(kOnboardingPrefix) + "Dialog canceled!",
      [this](const std::string& folder) { (void)SaveOnboardingBulkData(PickedFolder(folder)); }, "Load");
}

Status ToolScene::SaveOnboardingBulkData(const std::string& inputPath) {
  Log(std::string(kOnboardingPrefix) + "Input path: " + inputPath + "\nOutput path: " + ExportPath, LogSeverity::Debug);
  // Finishes before it returns, so _busy is not needed and the message can be set straight away.
  cw::Status status = _controller.SaveOnboardingBulkData(inputPath, ExportPath);
  SetMessage(status ? "Wrote " + (fs::path(ExportPath) / DataContainersController::kOnboardingFileName).string()
                    : status.Message());
  return status;
}

// ---- Download and decipher ---------------------------------------------------------------------

void ToolScene::OnDownloadAndDecryptButtonPressed() {
  if (RefuseWhileBusy()) return;
  const std::string url = _inputURLText->Value();
  // Checked before the folder dialog, so nobody picks a folder only to learn that the address is
  // missing.
  if (IsBlank(url)) {
    Log(std::string(kDownloadPrefix) + "Url is NULL or EMPTY!", LogSeverity::Error);
    SetMessage("Type the address of a level first");
    return;
  }
  // The folder is asked for only while it is empty; after that, downloads go straight to the one
  // already chosen.
  if (!_handler.downloadAndDecryptPath.empty()) {
    StartDownload(url);
    return;
  }
  // The address is captured by value, so the download uses the text that was checked even if the
  // field changes while the dialog is open.
  AskForPath("Where to save the decrypted json", "", std::string(kDownloadPrefix) + "Canceled!",
             [this, url](const std::string& folder) {
               // Has to be stored before StartDownload, which passes the handler only the address
               // and the callback.
               _handler.downloadAndDecryptPath = PickedFolder(folder);
               Log(std::string(kDownloadPrefix) + "Selected dir to save the decrypted json: " +
                       _handler.downloadAndDecryptPath,
                   LogSeverity::Debug);
               StartDownload(url);
             });
}

void ToolScene::StartDownload(const std::string& url) {
  // The same pattern as in SaveBulkData: the flag goes up and the old outcome is emptied before
  // the call, and the callback reverses both.
  _busy = true;
  _lastDownload.reset();
  SetMessage("Downloading " + url);
  _handler.OnDownloadAndDecryptButtonPressed(url, [this](const cw::Status& status, const std::string& saved) {
    _busy = false;
    _lastDownload = status;
    SetMessage(status ? "Saved " + saved : "Download failed: " + status.Message());
  });
}

// ---- Bulk check --------------------------------------------------------------------------------

void ToolScene::OnBulkCheckButtonPressed() {
  if (RefuseWhileBusy()) return;
  AskForPath("Select levels directory", "", "Canceled", [this](const std::string& folder) {
    Log("Selected: " + folder, LogSeverity::Debug);
    (void)OnBulkCheckFileSelected(PickedFolder(folder));
  });
}

Status ToolScene::OnBulkCheckFileSelected(const std::string& folder) {
  // Runs to its end within this call; the returned Status and the message carry the same outcome.
  cw::Status status = _handler.OnBulkCheckFileSelected(folder);
  SetMessage(status ? "Every level file under " + folder + " reads and deciphers" : status.Message());
  // Called for success and failure alike, since the status panel may have lines to show in either
  // case.
  _statusPanel->Watch();
  return status;
}

}  // namespace cw
