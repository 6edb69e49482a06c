/*
 * Gives each script command its effect on the game. Loading checks command names, argument counts
 * and number formats up front, and Run relies on that when it indexes words and dereferences
 * parsed numbers untested. Update passes the due lines to Run, which acts on the shell and returns
 * true to go on, or the false from Fail to stop. The answer commands type through the game's
 * keyboard into the level in play; the expect commands compare its state or the UI's with what the
 * script wants.
 */
#include "shell/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <algorithm>
#include <cctype>
#include <optional>

namespace cw {

namespace {

// The argument count each command wants; none for an unknown command.
std::optional<int> Arity(const std::string& command) {
  // These take exactly one word, so a node name, file name or typed text with a blank in it is
  // refused at load.
  if (command == "wait" || command == "tap" || command == "key" || command == "type" || command == "screenshot" ||
      command == "expect-state" || command == "expect-filled")
    return 1;
  if (command == "tap-xy") return 2;
  if (command == "quit" || command == "answer" || command == "answer-all" || command == "expect-solved") return 0;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ScriptRunner::Check(const Line& line) {
  auto arity = Arity(line.command);
  if (!arity) return "unknown command \"" + line.command + "\"";
  if (auto why = ScriptFile::CheckArguments(line, *arity)) return why;
  // CheckArguments has already made sure the word is there. "3" and "3.0" pass; "2.5" and "-1" do
  // not.
  if (line.command == "expect-filled") {
    auto count = ScriptFile::ParseNumber(line.words[0]);
    if (!count || *count < 0.0 || *count != std::floor(*count))
      return "\"expect-filled\" wants a whole number of tiles, not \"" + line.words[0] + "\"";
  }
  return std::nullopt;
}

bool ScriptRunner::Load(std::string_view text, std::string* error) { return _script.Load(text, &Check, error); }

bool ScriptRunner::LoadFile(const std::filesystem::path& path, std::string* error) {
  return _script.LoadFile(path, &Check, error);
}

bool ScriptRunner::Update(GameShell& shell, double dt) {
  return _script.Update(dt, [&](const Line& line) { return Run(shell, line); });
}

bool ScriptRunner::Run(GameShell& shell, const Line& line) {
  const std::string& command = line.command;
  // Tested when the line runs, since Check has no shell to ask: without the option such a script
  // still loads, and the lines before this one take effect.
  if (IsDebugCommand(command) && !shell.Options().debug)
    return Fail(line, "\"" + command + "\" needs --debug");
  Scene& scene = shell.GetScene();
  if (command == "wait") {
    // Only sets the time; the loop in ScriptFile::Update sees it and holds the next line. "wait 0"
    // lets the next line run in the same call.
    _script.Wait(*ScriptFile::ParseNumber(line.words[0]));
  } else if (command == "tap") {
    Node* node = FindNode(scene.Root(), line.words[0]);
    if (!node || !node->ActiveInHierarchy()) return Fail(line, "no active node named \"" + line.words[0] + "\"");
    RectF rect = node->WorldRect();
    // The node only supplies the point: x 100 and width 50 give 125. Whatever lies over that point
    // may take the tap.
    ScriptFile::TapAt(scene, {rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f});
  } else if (command == "tap-xy") {
    ScriptFile::TapAt(scene, {static_cast<float>(*ScriptFile::ParseNumber(line.words[0])),
                              static_cast<float>(*ScriptFile::ParseNumber(line.words[1]))});
  } else if (command == "key") {
    if (!ScriptFile::PressNamedKey(line.words[0], [&](const KeyEvent& e) { shell.onKey.Invoke(e); }))
      return Fail(line, "unknown key \"" + line.words[0] +
                            "\" (a letter, BACKSPACE, TAB, SPACE, LEFT, RIGHT, UP, DOWN, ENTER or ESCAPE)");
  } else if (command == "type") {
    // Goes byte by byte, so only single-byte characters arrive whole. Unlike the key command it
    // sends no key-up.
    for (char c : line.words[0]) {
      KeyEvent down;
      down.key = Key::Character;
      down.character = static_cast<char32_t>(std::tolower(static_cast<unsigned char>(c)));
      shell.onKey.Invoke(down);
      KeyEvent text;
      text.type = KeyEvent::Type::Text;
      text.text = std::string(1, c);
      shell.onKey.Invoke(text);
    }
  } else if (command == "screenshot") {
    std::string error;
    if (!shell.SaveScreenshot(line.words[0], &error)) return Fail(line, "cannot write the screenshot: " + error);
  } else if (command == "expect-state") {
    UIStateBase* current = shell.UI().CurrentState();
    // The placeholder is compared like a real name, so "expect-state (none)" passes when no state
    // is current.
    std::string name = current ? current->Name() : std::string("(none)");
    if (name != line.words[0])
      return Fail(line, "expected the state " + line.words[0] + ", but the current state is " + name,
                  kExitWrongState);
  } else if (command == "quit") {
    // Returns true like a normal command; the loop stops because it reads the quit flag after each
    // line.
    _script.Quit();
  } else if (command == "answer") {
    std::string why;
    if (!AnswerSelectedWord(shell, &why)) return Fail(line, why);
  } else if (command == "answer-all") {
    GameLevelData* level = shell.LevelInPlay();
    if (!level) return Fail(line, "no crossword is in play");
    // Each answer completes at least one word; more rounds than words means the board is stuck.
    std::size_t rounds = level->Words.size() + 1;
    // With three words `rounds` starts at 4, so four answers may be tried before the line fails.
    // The limit also ends the loop when the remaining wrong tiles cannot be typed into.
    while (!IsSolved(*level)) {
      if (rounds-- == 0) return Fail(line, "the crossword is still not solved after answering every word");
      std::string why;
      if (!AnswerSelectedWord(shell, &why)) return Fail(line, why);
    }
  } else if (command == "expect-solved") {
    GameLevelData* level = shell.LevelInPlay();
    // The expect commands use the wrong-state code even when there is no crossword, while the
    // answer commands use the general failure code for it.
    if (!level) return Fail(line, "no crossword is in play", kExitWrongState);
    if (!IsSolved(*level))
      return Fail(line, "the crossword " + level->Id + " is not solved (" + std::to_string(FilledTiles(*level)) +
                            " tiles filled)", kExitWrongState);
  } else if (command == "expect-filled") {
    GameLevelData* level = shell.LevelInPlay();
    if (!level) return Fail(line, "no crossword is in play", kExitWrongState);
    int wanted = static_cast<int>(*ScriptFile::ParseNumber(line.words[0]));
    int filled = FilledTiles(*level);
    if (filled < wanted)
      return Fail(line, "expected at least " + std::to_string(wanted) + " filled tiles in " + level->Id + ", found " +
                            std::to_string(filled), kExitWrongState);
  }
  return true;
}

bool ScriptRunner::IsDebugCommand(std::string_view command) {
  return command == "answer" || command == "answer-all" || command == "expect-solved" || command == "expect-filled";
}

// A level without tiles does not count as solved, whatever IsCompleted says.
bool ScriptRunner::IsSolved(const GameLevelData& level) { return !level.Tiles.empty() && level.IsCompleted(); }

// Counts activated tiles holding input, right or wrong, so a filled board need not be a solved
// one.
int ScriptRunner::FilledTiles(const GameLevelData& level) {
  int filled = 0;
  for (const auto& tile : level.Tiles)
    if (tile->IsActivated() && !tile->LetterInput().empty()) ++filled;
  return filled;
}

// True means nothing prevented the answer, not that the word is now solved: it is also returned
// when no tile is wrong.
bool ScriptRunner::AnswerSelectedWord(GameShell& shell, std::string* why) {
  GameLevelData* level = shell.LevelInPlay();
  if (!level || level->Tiles.empty()) {
    *why = "no crossword is in play";
    return false;
  }
  std::vector<Tile*> word = level->SelectedWordTiles();
  auto wrong = [](const Tile* t) { return t->IsActivated() && !t->IsCorrect(); };
  if (word.empty() || std::none_of(word.begin(), word.end(), wrong)) {
    // The selection sits on a solved word (or on a cell without a word this way): go on with the
    // first cell that still needs a letter, as a player would tap it.
    auto it = std::find_if(level->Tiles.begin(), level->Tiles.end(), [&](const auto& t) { return wrong(t.get()); });
    if (it == level->Tiles.end()) return true;
    shell.TapTile(**it);
    // A popup over the board (the almost-completed prompt) takes the tap: select it directly.
    if (level->SelectedTile() != it->get()) level->SetSelectedTile(**it);
    word = level->SelectedWordTiles();
    // The cell has no word in the current direction, so it is answered alone.
    if (word.empty()) word = {it->get()};
  }
  // Key by key through the game's keyboard, each typed on the cell it belongs to.
  for (Tile* tile : word) {
    // Letters already right are kept: with C and T in place for CAT, only the A is typed.
    if (!wrong(tile) || !tile->IsEditable()) continue;
    // The key goes to the selected cell, so the selection is compared before each one; skipped
    // cells or a selection that moved after the last key would otherwise misplace the letter.
    if (level->SelectedTile() != tile) level->SetSelectedTile(*tile);
    shell.PressKeyboardKey(KeyboardKeyType::Character, tile->CorrectLetter());
  }
  return true;
}

}  // namespace cw
