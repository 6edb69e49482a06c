#pragma once
// The content team's tool scene in the game window: the start panel (preview one crossword file,
// bulk imports of a pack or daily folder, the onboarding list, the bulk check, download and
// decipher, the export path), the preview board with its clue line, the category panels, the
// footer with Home and Next, the status panel, and a path dialog in place of a platform file
// picker. Every operation runs the authoring tools' own classes (RemoteLevelsHandler,
// DataContainersController), exactly as crosswise-author does.
//
// It holds its own remote level store, level manager (in memory: ToolLevelStore), board manager
// and cipher, and builds the engine host the game builds: a window, or a headless canvas that
// writes screenshots. `crosswise --tools` and `crosswise-author preview` run one (RunToolScene).
// Main thread only; one per process.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/BoardManager.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Tween.h"
#include "engine/host/KeyEvent.h"
#include "engine/host/SdlHost.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/ProcessesVariable.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/DataContainersController.h"
#include "levels/LoadingAnimation.h"
#include "levels/RemoteLevelsSystem.h"
#include "platform/Status.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "platform/web/WebClient.h"
#include "tools/authoring/RemoteLevelsHandler.h"
#include "tools/scene/ToolLevelStore.h"
#include "tools/scene/UI_TextInput.h"

namespace cw {

class Button;
class CategoryDataContainer;
class Text;
class TileView;
class UI_PathDialog;
class UI_StatusPanel;

enum class RemoteLevelsScreen { CategorySelection = 0, LevelSelection = 1, BulkImportSelection = 2 };

struct ToolSceneOptions {
  bool headless = true;
  std::filesystem::path assetsDir;  // empty: the build's assets folder
  // The export root to start with; empty until the operator picks one.
  std::string exportPath;
  // The catalogue a bulk import extends (an address or a file); empty: Config.json in the export
  // root when there is one, else a new catalogue.
  std::string catalogue;
};

class ToolScene {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Tile views made up front; a larger crossword gets a larger block when it is previewed.
  static constexpr int kDefaultBlock = 15;

  // Throws std::runtime_error when the display cannot start, CipherError for unusable keys.
  explicit ToolScene(ToolSceneOptions options);
  ~ToolScene();
  ToolScene(const ToolScene&) = delete;
  ToolScene& operator=(const ToolScene&) = delete;

  // One headless frame of `dt`: events, the scheduler, the tweens, a redraw if dirty.
  void Step(double dt = kFrameSeconds);
  // Draws the current frame and writes it as a PNG.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
  // A key from the window or a script: the open dialog or the focused field takes it first.
  void HandleKey(const KeyEvent& key);

  // ---- The operations behind the buttons -----------------------------------------------------
  void OnImportButtonPressed();
  // Parses the file and shows it solved on the preview board; the failure names file and line.
  Status OnFileSelected(const std::string& path);
  void OnExportPathButtonPressed();
  void OnBulkImportButtonPressed();
  void OnBulkFileSelected(const std::string& path);
  void OnBulkImportOnboardingLevelsButtonPressed();
  Status SaveOnboardingBulkData(const std::string& inputPath);
  void OnDownloadAndDecryptButtonPressed();
  void OnBulkCheckButtonPressed();
  Status OnBulkCheckFileSelected(const std::string& folder);
  void OnHomeButtonPressed();
  void OnNextButtonPressed();
  void GoToScreen(RemoteLevelsScreen screen);
  // Runs the bulk import of BulkImportPath with the bulk-import panel's type and category.
  void SaveBulkData();
  // Sets the export root (as the export dialog does).
  void SetExportPath(const std::string& folder);

  // ---- State, for the executables and tests --------------------------------------------------
  std::string ExportPath;
  [[nodiscard]] bool IsBusy() const { return _busy; }
  // The outcome of the last operation, as the start panel shows it.
  [[nodiscard]] const std::string& Message() const { return _message; }
  [[nodiscard]] const std::optional<BulkImportResult>& LastBulkImport() const { return _lastBulkImport; }
  [[nodiscard]] const std::optional<Status>& LastDownload() const { return _lastDownload; }
  [[nodiscard]] GameLevelData& LevelInPlay() { return *_levels.Levels().ActiveLevelData(); }
  [[nodiscard]] BoardManager& Board() { return *_boardManager; }
  [[nodiscard]] Scene& GetScene() { return *_scene; }
  [[nodiscard]] SdlHost& Host() { return *_host; }
  [[nodiscard]] GameLoop& Loop() { return *_loop; }
  [[nodiscard]] FrameScheduler& Scheduler() { return _scheduler; }
  [[nodiscard]] LoadingAnimation& StatusLines() { return _status; }
  [[nodiscard]] UI_StatusPanel& StatusPanel() { return *_statusPanel; }
  [[nodiscard]] UI_PathDialog& Dialog() { return *_dialog; }
  [[nodiscard]] UI_TextInput& AddressInput() { return *_inputURLText; }
  [[nodiscard]] Text& HintText() { return *_hintText; }
  [[nodiscard]] BoolVariable& DebugModeEnabled() { return _debugModeEnabled; }
  [[nodiscard]] CategoryDataContainer& CategoryPanel() { return *_categoryDataContainer; }
  [[nodiscard]] CategoryDataContainer& BulkImportPanel() { return *_bulkImportCategoryDataContainer; }
  [[nodiscard]] RemoteLevelsHandler& Handler() { return _handler; }
  [[nodiscard]] DataContainersController& Controller() { return _controller; }
  [[nodiscard]] Node& StartPanel() { return *_importLevelPanel; }
  [[nodiscard]] Node& BoardScreen() { return *_gameView; }
  [[nodiscard]] Node& Footer() { return *_gameFooterOverlay; }
  [[nodiscard]] Node& NextButtonNode();
  // The tile view showing a tile of the level in play; null when it has none.
  [[nodiscard]] TileView* ViewOf(const Tile& tile) const;

 private:
  // Opens the path dialog: a cancel logs `canceled`, a chosen path goes on to `onPicked`.
  void AskForPath(const std::string& prompt, const std::string& initial, std::string canceled,
                  std::function<void(const std::string& path)> onPicked, const std::string& title = {});
  void BuildStartPanel(Node& root);
  void BuildBoardScreen(Node& root);
  void BuildFooter(Node& root);
  // Makes sure the board has a block of at least n x n tile views.
  void EnsureBlock(int n);
  void RestorePanels();
  void SetMessage(std::string text);
  void UpdateShowAnswersLabel();
  bool RefuseWhileBusy();
  void StartDownload(const std::string& url);

  ToolSceneOptions _options;
  std::unique_ptr<SdlHost> _host;  // first: the renderer outlives everything that draws
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<SpriteLibrary> _sprites;
  std::unique_ptr<SceneRenderer> _sceneRenderer;
  FrameScheduler _scheduler;
  TweenManager _tweens;
  std::unique_ptr<GameLoop> _loop;

  CurlWebClient _web;
  OrbynUtility_Encryption _encryption;
  LoadingAnimation _status;
  StringVariable _urlHash;
  CachedRemoteLevelsVariable _cachedLevels;
  RemoteLevelsSystem _remoteLevelsSystem;
  ToolLevelStore _levels;
  RemoteLevelsHandler _handler;
  DataContainersController _controller;

  // What the preview board needs of the game's shared objects.
  RemoteConfigValues _remoteConfig;
  BoolEvent _onRemoteConfigFetched;
  ProcessesVariable _processes;
  BoolVariable _seeWrong;
  BoolVariable _debugModeEnabled;
  IntVariable _companionWords;
  IntVariable_Configurable _almostCompleteDelay;
  SimpleEvent _onWordDirectionChangedEvent;
  SimpleEvent _onBoosterUsed;
  std::unique_ptr<BoardManager> _boardManager;
  int _block = 0;

  TextInputFocus _focus;
  std::unique_ptr<Scene> _scene;  // last: its components refer to everything above
  Node* _importLevelPanel = nullptr;
  Node* _gameView = nullptr;
  Node* _gameFooterOverlay = nullptr;
  Node* _tiles = nullptr;
  Node* _animatedTiles = nullptr;
  Button* _nextButton = nullptr;
  Button* _showAnswersButton = nullptr;
  Text* _exportPathText = nullptr;
  Text* _messageText = nullptr;
  Text* _previewTitle = nullptr;
  Text* _hintText = nullptr;
  UI_TextInput* _inputURLText = nullptr;
  UI_PathDialog* _dialog = nullptr;
  UI_StatusPanel* _statusPanel = nullptr;
  CategoryDataContainer* _categoryDataContainer = nullptr;
  CategoryDataContainer* _bulkImportCategoryDataContainer = nullptr;

  bool _busy = false;
  std::string _message;
  std::optional<BulkImportResult> _lastBulkImport;
  std::optional<cw::Status> _lastDownload;
};

}  // namespace cw
