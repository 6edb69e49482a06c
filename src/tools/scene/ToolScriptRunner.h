#pragma once
// Runs a script of taps and keys against the tool scene, in game time: one command a line, "#"
// starts a comment. Commands: wait SECONDS · tap NAME (the first active node whose name or path
// ends with NAME, tapped at its centre through the pointer input) · tap-xy X Y · key NAME (a
// letter, BACKSPACE, ENTER, ESCAPE, TAB, SPACE, LEFT, RIGHT, UP, DOWN) · type TEXT (the rest of
// the line, as typed text: paths may hold spaces) · screenshot FILE.png · expect-shown NAME ·
// expect-message TEXT (the start panel's message contains TEXT) · quit. A bad line or a failing
// command stops the run with a message naming the line. Owned by whoever runs the scene.

#include <filesystem>
#include <string>
#include <vector>

#include "shell/ScriptFile.h"
#include "tools/scene/ToolScene.h"

namespace cw {

class ToolScriptRunner {
 public:
  static constexpr int kExitFailed = ScriptFile::kExitFailed;
  static constexpr int kExitWrongState = ScriptFile::kExitWrongState;

  // False with `error` ("line 3: ...") for an unknown command or a bad argument.
  bool Load(std::string_view text, std::string* error);
  bool LoadFile(const std::filesystem::path& path, std::string* error);

  // Runs the commands due after `dt` more game time; false once the script is over.
  bool Update(ToolScene& scene, double dt);

  [[nodiscard]] bool Finished() const { return _script.Finished(); }
  [[nodiscard]] bool QuitRequested() const { return _script.QuitRequested(); }
  [[nodiscard]] bool Failed() const { return _script.Failed(); }
  [[nodiscard]] int ExitCode() const { return _script.ExitCode(); }
  [[nodiscard]] const std::string& Error() const { return _script.Error(); }

 private:
  using Line = ScriptFile::Line;

  [[nodiscard]] static std::optional<std::string> Check(const Line& line);
  bool Run(ToolScene& scene, const Line& line);
  bool Fail(const Line& line, const std::string& why, int code = kExitFailed) { return _script.Fail(line, why, code); }

  ScriptFile _script;
};

}  // namespace cw
