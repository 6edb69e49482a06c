#pragma once
// Runs a play script against a game shell, in game time: one command a line, "#" starts a
// comment. Commands: wait SECONDS · tap NAME (the first active node whose name or path ends with
// NAME, tapped at its centre through the pointer input) · tap-xy X Y · key A / key BACKSPACE ·
// type WORD · screenshot FILE.png · expect-state NAME · background / foreground (the game goes to
// the background and comes back, as when its window is minimised and restored) · quit. With --debug only: answer (types the
// selected word's answer key by key through the game's keyboard) · answer-all (answers word after
// word until the crossword is solved) · expect-solved · expect-filled N (exit 3 unless the
// crossword in play is solved, or has at least N filled tiles) · expect-node NAME (an active,
// visible node) · expect-no-node NAME · expect-text NAME TEXT (the node's visible text contains
// TEXT) · expect-stored KEY TEXT (the key-value store's value of KEY contains TEXT) ·
// expect-clipboard TEXT (what the game last put on the clipboard contains TEXT) · open-state
// NAME (shows the UI state of that name, as the game would open it) · debug NAME ARGS (runs a debug
// action, framework/DebugActions.h, and prints what it did); the expect- commands exit 3
// with a one-line reason when they do not hold. A script that cannot be read, a bad
// line or a failing command stops the run with a message naming the line. Owned by the app.

#include <filesystem>
#include <string>
#include <vector>

#include "shell/GameShell.h"
#include "shell/ScriptFile.h"

namespace cw {

class ScriptRunner {
 public:
  static constexpr int kExitFailed = ScriptFile::kExitFailed;
  static constexpr int kExitWrongState = ScriptFile::kExitWrongState;

  // Parses the script; false with `error` ("line 3: ...") for an unknown command or bad argument.
  bool Load(std::string_view text, std::string* error);
  bool LoadFile(const std::filesystem::path& path, std::string* error);

  // Runs the commands that are due after `dt` more game time. Returns false once the script is
  // over (finished, quit, or failed: see Failed()).
  bool Update(GameShell& shell, double dt);

  [[nodiscard]] bool Finished() const { return _script.Finished(); }
  [[nodiscard]] bool QuitRequested() const { return _script.QuitRequested(); }
  [[nodiscard]] bool Failed() const { return _script.Failed(); }
  [[nodiscard]] int ExitCode() const { return _script.ExitCode(); }
  [[nodiscard]] const std::string& Error() const { return _script.Error(); }

  // The first active node below `root` whose name, or path from the root, ends with `name`.
  [[nodiscard]] static Node* FindNode(Node& root, std::string_view name) { return ScriptFile::FindNode(root, name); }
  [[nodiscard]] static std::vector<Node*> FindNodes(Node& root, std::string_view name) {
    return ScriptFile::FindNodes(root, name);
  }

 private:
  using Line = ScriptFile::Line;

  [[nodiscard]] static std::optional<std::string> Check(const Line& line);
  bool Run(GameShell& shell, const Line& line);
  bool Fail(const Line& line, const std::string& why, int code = kExitFailed) { return _script.Fail(line, why, code); }
  static bool IsDebugCommand(std::string_view command);
  [[nodiscard]] static bool IsSolved(const GameLevelData& level);
  [[nodiscard]] static int FilledTiles(const GameLevelData& level);
  static bool AnswerSelectedWord(GameShell& shell, std::string* why);
  // The first node of that name that is active, not faded out and at least partly on the canvas.
  [[nodiscard]] static Node* VisibleNode(Scene& scene, std::string_view name);
  // The texts drawn by the node and its active descendants, one a line.
  [[nodiscard]] static std::string VisibleText(Node& node);
  [[nodiscard]] static std::string TextAfterFirstWord(const Line& line);

  ScriptFile _script;
};

}  // namespace cw
