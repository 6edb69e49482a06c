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

#include "tools/scene/ToolScene.h"

namespace cw {

class ToolScriptRunner {
 public:
  static constexpr int kExitFailed = 1;
  static constexpr int kExitWrongState = 3;

  // False with `error` ("line 3: ...") for an unknown command or a bad argument.
  bool Load(std::string_view text, std::string* error);
  bool LoadFile(const std::filesystem::path& path, std::string* error);

  // Runs the commands due after `dt` more game time; false once the script is over.
  bool Update(ToolScene& scene, double dt);

  [[nodiscard]] bool Finished() const { return _next >= _lines.size() && _waitLeft <= 0.0; }
  [[nodiscard]] bool QuitRequested() const { return _quit; }
  [[nodiscard]] bool Failed() const { return _exitCode != 0; }
  [[nodiscard]] int ExitCode() const { return _exitCode; }
  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  struct Line {
    int number = 0;
    std::string command;
    std::vector<std::string> words;  // the arguments
    std::string rest;                // everything after the command, trimmed
  };

  bool Run(ToolScene& scene, const Line& line);
  bool Fail(const Line& line, const std::string& why, int code = kExitFailed);

  std::vector<Line> _lines;
  std::size_t _next = 0;
  double _waitLeft = 0.0;
  bool _quit = false;
  int _exitCode = 0;
  std::string _error;
};

}  // namespace cw
