#include "tools/scene/ToolSceneRun.h"

#include <chrono>

#include "framework/AbstractLogger.h"
#include "tools/scene/ToolScriptRunner.h"

namespace cw {

namespace {
// Frames a headless run without a frame count or script takes: the clue line appears on the
// frame after the board, the rest settles within a few more.
constexpr std::uint64_t kSettleFrames = 10;
}  // namespace

int RunToolScene(const ToolRunOptions& options, std::ostream& err) {
  const std::string who = options.program + ": ";
  ToolScriptRunner runner;
  bool scripted = !options.script.empty();
  if (scripted) {
    std::string error;
    if (!runner.LoadFile(options.script, &error)) {
      err << who << error << "\n";
      return 2;
    }
  }
  std::unique_ptr<ToolScene> scene;
  try {
    scene = std::make_unique<ToolScene>(options.scene);
  } catch (const std::exception& e) {
    err << who << e.what() << "\n";
    return 2;
  }
  if (!options.previewFile.empty()) {
    // The parser's own error already names the file and the line.
    if (Status status = scene->OnFileSelected(options.previewFile); !status) {
      err << who << "error: " << status.Message() << "\n";
      return 1;
    }
  }

  if (scene->Host().IsHeadless()) {
    const std::uint64_t limit = options.frames > 0 ? options.frames : (scripted ? 0 : kSettleFrames);
    for (std::uint64_t frame = 0; limit == 0 || frame < limit; ++frame) {
      if (scene->Host().QuitRequested()) break;
      scene->Step(ToolScene::kFrameSeconds);
      if (scripted && !runner.Update(*scene, ToolScene::kFrameSeconds)) {
        scripted = false;
        if (runner.Failed() || runner.QuitRequested() || options.frames == 0) break;
      }
    }
    // Let work the last frame started (a posted log line, the clue line) land before the picture.
    scene->Step(ToolScene::kFrameSeconds);
  } else {
    GameLoop& loop = scene->Loop();
    loop.SetFrameLimit(options.frames);
    if (scripted) {
      auto mark = std::chrono::steady_clock::now();
      scene->Scheduler().EveryFrame([&] {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - mark).count();
        mark = now;
        if (runner.Update(*scene, dt)) return true;
        if (runner.Failed() || runner.QuitRequested()) loop.RequestQuit();
        return false;
      });
    }
    loop.Run();
  }

  if (!options.screenshot.empty()) {
    std::string error;
    if (!scene->SaveScreenshot(options.screenshot, &error)) {
      err << who << "cannot write the screenshot " << options.screenshot << ": " << error << "\n";
      return 1;
    }
  }
  if (runner.Failed()) {
    err << who << runner.Error() << "\n";
    return runner.ExitCode();
  }
  return 0;
}

}  // namespace cw
