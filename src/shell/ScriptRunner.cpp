#include "shell/ScriptRunner.h"

#include <iostream>

#include "framework/DebugActions.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"

namespace cw {

namespace {

// The argument count each command wants; none for an unknown command.
std::optional<int> Arity(const std::string& command) {
  if (command == "wait" || command == "tap" || command == "key" || command == "type" || command == "screenshot" ||
      command == "expect-state" || command == "expect-filled" || command == "open-state")
    return 1;
  if (command == "tap-xy") return 2;
  // A name (or key) and then a text that may hold spaces.
  if (command == "expect-text" || command == "expect-stored" || command == "expect-clipboard" || command == "debug")
    return -1;
  if (command == "expect-node" || command == "expect-no-node") return 1;
  if (command == "quit" || command == "answer" || command == "answer-all" || command == "expect-solved" ||
      command == "background" || command == "foreground")
    return 0;
  return std::nullopt;
}

// "Home/Today/TodayMini": the names from below the root down to the node, for messages.
std::string PathOf(const Node& node) {
  std::string path = node.Name();
  for (const Node* up = node.Parent(); up && up->Parent(); up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

}  // namespace

std::optional<std::string> ScriptRunner::Check(const Line& line) {
  auto arity = Arity(line.command);
  if (!arity) return "unknown command \"" + line.command + "\"";
  if (auto why = ScriptFile::CheckArguments(line, *arity)) return why;
  if ((line.command == "expect-text" || line.command == "expect-stored") && line.words.size() < 2)
    return "\"" + line.command + "\" takes " + (line.command == "expect-text" ? "a node name" : "a key") +
           " and then a text";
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
  if (IsDebugCommand(command) && !shell.Options().debug)
    return Fail(line, "\"" + command + "\" needs --debug");
  Scene& scene = shell.GetScene();
  if (command == "wait") {
    _script.Wait(*ScriptFile::ParseNumber(line.words[0]));
  } else if (command == "tap") {
    Node* node = FindNode(scene.Root(), line.words[0]);
    if (!node || !node->ActiveInHierarchy()) return Fail(line, "no active node named \"" + line.words[0] + "\"");
    // A node scrolled out of its list is first scrolled into view, as a player would: a tap at
    // where it lies outside the list would land on whatever is drawn there.
    for (Node* up = node->Parent(); up; up = up->Parent())
      if (auto* scroll = up->GetComponent<ScrollArea>()) scroll->ScrollToChild(*node);
    RectF rect = node->WorldRect();
    ScriptFile::TapAt(scene, {rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f});
  } else if (command == "tap-xy") {
    ScriptFile::TapAt(scene, {static_cast<float>(*ScriptFile::ParseNumber(line.words[0])),
                              static_cast<float>(*ScriptFile::ParseNumber(line.words[1]))});
  } else if (command == "key") {
    if (!ScriptFile::PressNamedKey(line.words[0], [&](const KeyEvent& e) { shell.onKey.Invoke(e); }))
      return Fail(line, "unknown key \"" + line.words[0] +
                            "\" (a letter, BACKSPACE, TAB, SPACE, LEFT, RIGHT, UP, DOWN, ENTER or ESCAPE)");
  } else if (command == "type") {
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
    std::string name = current ? current->Name() : std::string("(none)");
    if (name != line.words[0])
      return Fail(line, "expected the state " + line.words[0] + ", but the current state is " + name,
                  kExitWrongState);
  } else if (command == "open-state") {
    // A screen that no button reaches yet can still be played: the state is shown as a tap would.
    UIStateBase* state = shell.States().Find(line.words[0]);
    if (!state) return Fail(line, "no UI state named \"" + line.words[0] + "\"");
    state->Activate();
  } else if (command == "quit") {
    _script.Quit();
  } else if (command == "background" || command == "foreground") {
    shell.GoToBackground(command == "background");
  } else if (command == "answer") {
    std::string why;
    if (!AnswerSelectedWord(shell, &why)) return Fail(line, why);
  } else if (command == "answer-all") {
    GameLevelData* level = shell.LevelInPlay();
    if (!level) return Fail(line, "no crossword is in play");
    // Each answer completes at least one word; more rounds than words means the board is stuck.
    std::size_t rounds = level->Words.size() + 1;
    while (!IsSolved(*level)) {
      if (rounds-- == 0) return Fail(line, "the crossword is still not solved after answering every word");
      std::string why;
      if (!AnswerSelectedWord(shell, &why)) return Fail(line, why);
    }
  } else if (command == "expect-solved") {
    GameLevelData* level = shell.LevelInPlay();
    if (!level) return Fail(line, "no crossword is in play", kExitWrongState);
    if (!IsSolved(*level))
      return Fail(line, "the crossword " + level->Id + " is not solved (" + std::to_string(FilledTiles(*level)) +
                            " tiles filled)", kExitWrongState);
  } else if (command == "expect-node" || command == "expect-no-node") {
    Node* shown = VisibleNode(scene, line.words[0]);
    if (command == "expect-node" && !shown)
      return Fail(line, "no active, visible node named \"" + line.words[0] + "\"", kExitWrongState);
    if (command == "expect-no-node" && shown)
      return Fail(line, "the node " + PathOf(*shown) + " is shown", kExitWrongState);
  } else if (command == "expect-text") {
    const std::string wanted = TextAfterFirstWord(line);
    Node* shown = VisibleNode(scene, line.words[0]);
    if (!shown) return Fail(line, "no active, visible node named \"" + line.words[0] + "\"", kExitWrongState);
    std::string text = VisibleText(*shown);
    if (text.find(wanted) == std::string::npos)
      return Fail(line, "the text of " + PathOf(*shown) + " is \"" + text + "\", without \"" + wanted + "\"",
                  kExitWrongState);
  } else if (command == "expect-stored") {
    const std::string wanted = TextAfterFirstWord(line);
    std::optional<std::string> stored = shell.Core().Store().Get(line.words[0]);
    if (!stored) return Fail(line, "the store holds no key \"" + line.words[0] + "\"", kExitWrongState);
    if (stored->find(wanted) == std::string::npos) {
      std::string shown = stored->size() > 200 ? stored->substr(0, 200) + "..." : *stored;
      return Fail(line, "the stored value of " + line.words[0] + " is \"" + shown + "\", without \"" + wanted + "\"",
                  kExitWrongState);
    }
  } else if (command == "expect-clipboard") {
    // What the game last put on the clipboard (headless, where there is no desktop's clipboard,
    // too); the text must be part of it.
    const std::string& copied = shell.Host().LastClipboardText();
    if (copied.find(line.rest) == std::string::npos)
      return Fail(line, "the clipboard holds \"" + copied + "\", without \"" + line.rest + "\"", kExitWrongState);
  } else if (command == "debug") {
    const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
    std::string message;
    if (!DebugActions::Instance().Run(line.words[0], args, message)) return Fail(line, message);
    std::cout << "debug " << line.words[0] << ": " << message << std::endl;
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
  return command == "answer" || command == "answer-all" || command == "expect-solved" || command == "expect-filled" ||
         command == "expect-node" || command == "expect-no-node" || command == "expect-text" ||
         command == "expect-stored" || command == "expect-clipboard" || command == "open-state" || command == "debug";
}

Node* ScriptRunner::VisibleNode(Scene& scene, std::string_view name) {
  const SizeF canvas = scene.CanvasSize();
  for (Node* node : FindNodes(scene.Root(), name)) {
    if (!node->ActiveInHierarchy() || node->WorldAlpha() < 0.01f) continue;
    // On the canvas at least in part: a node moved off screen is not seen.
    const RectF r = node->WorldRect();
    if (r.w <= 0.0f || r.h <= 0.0f || r.x >= canvas.width || r.y >= canvas.height || r.x + r.w <= 0.0f || r.y + r.h <= 0.0f)
      continue;
    return node;
  }
  return nullptr;
}

std::string ScriptRunner::VisibleText(Node& node) {
  std::string joined;
  for (Text* text : node.GetComponentsInChildren<Text>()) {
    if (text->GetText().empty() || text->GetNode().WorldAlpha() < 0.01f) continue;
    if (!joined.empty()) joined += "\n";
    joined += text->GetText();
  }
  return joined;
}

std::string ScriptRunner::TextAfterFirstWord(const Line& line) {
  std::string rest = line.rest.substr(line.words[0].size());
  std::size_t start = rest.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : rest.substr(start);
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

bool ScriptRunner::AnswerSelectedWord(GameShell& shell, std::string* why) {
  GameLevelData* level = shell.LevelInPlay();
  if (!level || level->Tiles.empty()) {
    *why = "no crossword is in play";
    return false;
  }
  // A player cannot type while the boosters offered before the crossword cover it; a script that
  // did solved the crossword under the popup, which then came back over the solved board.
  if (UIStateBase* offer = shell.UI().CurrentState(); offer && offer == &shell.State("PreLevelBoosters")) {
    *why = "the boosters offered before the crossword cover it: tap PreLevelPlay or PreLevelClose first";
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
    if (word.empty()) word = {it->get()};
  }
  // Key by key through the game's keyboard, each typed on the cell it belongs to.
  for (Tile* tile : word) {
    if (!wrong(tile) || !tile->IsEditable()) continue;
    if (level->SelectedTile() != tile) level->SetSelectedTile(*tile);
    shell.PressKeyboardKey(KeyboardKeyType::Character, tile->CorrectLetter());
  }
  return true;
}

}  // namespace cw
