#pragma once
// Runs the tool scene as an executable does: `crosswise --tools` and `crosswise-author preview`.
// Headless it steps frames back to back (1/60 s of game time each): the given number of frames,
// or until the script ends, or a short settle when there is neither; in a window it runs the game
// loop until the window closes (or the frame limit). A file to preview is opened first; a
// screenshot is written when the run ends. Problems go to `err`; returns the exit code: 0, 1 for
// a failed preview, screenshot or script command (3 for a failed expectation), 2 when the scene
// cannot start or the script cannot be read.

#include <cstdint>
#include <ostream>
#include <string>

#include "tools/scene/ToolScene.h"

namespace cw {

struct ToolRunOptions {
  ToolSceneOptions scene;
  std::uint64_t frames = 0;  // 0: no limit (headless: see above)
  std::string script;
  std::string screenshot;
  std::string previewFile;
  // Name printed before messages ("crosswise", "crosswise-author").
  std::string program = "crosswise";
};

int RunToolScene(const ToolRunOptions& options, std::ostream& err);

}  // namespace cw
