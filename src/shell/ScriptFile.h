#pragma once
// A play script and how far its run has come: the lines of the text (one command a line, "#"
// starts a comment), the game time its waits still hold, and the failure it stopped on. The
// game's script runner and the tool scene's each keep one and run their own commands on it; the
// pieces their commands share (numbers, named keys, taps, finding a node) are here too.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/KeyEvent.h"
#include "engine/render/RectF.h"

namespace cw {

class Node;
class Scene;

class ScriptFile {
 public:
  // Exit codes of a run stopped by its script.
  static constexpr int kExitFailed = 1;
  static constexpr int kExitWrongState = 3;

  struct Line {
    int number = 0;
    std::string command;
    std::vector<std::string> words;  // the arguments
    std::string rest;                // everything after the command, trimmed
  };
  // Why a line cannot run (an unknown command, a bad argument); none when it can.
  using Checker = std::function<std::optional<std::string>(const Line& line)>;

  // Parses the script; false with `error` ("line 3: ...") at the first line `check` refuses.
  bool Load(std::string_view text, const Checker& check, std::string* error);
  // The same from a file; `error` names the file.
  bool LoadFile(const std::filesystem::path& path, const Checker& check, std::string* error);

  // Runs the lines that are due after `dt` more game time through `run`, which returns false to
  // stop (after Fail or Quit). Returns false once the script is over.
  bool Update(double dt, const std::function<bool(const Line& line)>& run);

  // Stops the run at `line`; returns false for the caller to pass on.
  bool Fail(const Line& line, const std::string& why, int code = kExitFailed);
  void Wait(double seconds) { _waitLeft = seconds; }
  void Quit() { _quit = true; }

  [[nodiscard]] bool Finished() const { return _next >= _lines.size() && _waitLeft <= 0.0; }
  [[nodiscard]] bool QuitRequested() const { return _quit; }
  [[nodiscard]] bool Failed() const { return _exitCode != 0; }
  [[nodiscard]] int ExitCode() const { return _exitCode; }
  [[nodiscard]] const std::string& Error() const { return _error; }

  // ---- Shared by the runners' commands -------------------------------------------------------
  [[nodiscard]] static std::optional<double> ParseNumber(const std::string& text);
  // Checks the argument count (-1: the rest of the line, not empty) and the arguments of the
  // commands both runners have: wait SECONDS, tap-xy X Y.
  [[nodiscard]] static std::optional<std::string> CheckArguments(const Line& line, int arity);
  // A letter, BACKSPACE, ENTER, ESCAPE, TAB, SPACE, LEFT, RIGHT, UP, DOWN; none for another name.
  [[nodiscard]] static std::optional<Key> NamedKey(const std::string& name);
  // The key down, a letter's text (as SDL delivers a desktop letter: its key, then its text), the
  // key up. False for a name NamedKey does not know.
  static bool PressNamedKey(const std::string& name, const std::function<void(const KeyEvent&)>& send);
  // A press and release at `point` through the scene's pointer input.
  static void TapAt(Scene& scene, PointF point);
  // The first active node below `root` whose name, or path from the root, ends with `name`.
  [[nodiscard]] static Node* FindNode(Node& root, std::string_view name);
  // Every such node, in the same order.
  [[nodiscard]] static std::vector<Node*> FindNodes(Node& root, std::string_view name);

 private:
  std::vector<Line> _lines;
  std::size_t _next = 0;
  double _waitLeft = 0.0;
  bool _quit = false;
  int _exitCode = 0;
  std::string _error;
};

}  // namespace cw
