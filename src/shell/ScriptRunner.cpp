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

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The argument count each command wants.
int Arity(const std::string& command) {
  if (command == "wait" || command == "tap" || command == "key" || command == "type" || command == "screenshot" ||
      command == "expect-state")
    return 1;
  if (command == "tap-xy") return 2;
  if (command == "quit" || command == "answer" || command == "answer-all" || command == "expect-solved") return 0;
  if (command == "expect-filled") return 1;
  return -1;
}

Node* Search(Node& node, const std::string& path, std::string_view name) {
  if (!node.ActiveSelf()) return nullptr;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.ActiveSelf()) continue;
    std::string childPath = path.empty() ? child.Name() : path + "/" + child.Name();
    bool match = child.Name() == name ||
                 (childPath.size() >= name.size() && childPath.ends_with(name) &&
                  (childPath.size() == name.size() || childPath[childPath.size() - name.size() - 1] == '/'));
    if (match) return &child;
    if (Node* found = Search(child, childPath, name)) return found;
  }
  return nullptr;
}

}  // namespace

bool ScriptRunner::Load(std::string_view text, std::string* error) {
  _lines.clear();
  _next = 0;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    Line line{number, {}};
    for (std::string w; words >> w;) line.words.push_back(w);
    if (line.words.empty()) continue;
    const std::string& command = line.words[0];
    int arity = Arity(command);
    auto bad = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (arity < 0) return bad("unknown command \"" + command + "\"");
    if (static_cast<int>(line.words.size()) - 1 != arity)
      return bad("\"" + command + "\" takes " + std::to_string(arity) + " argument" + (arity == 1 ? "" : "s"));
    if (command == "wait") {
      auto seconds = ParseNumber(line.words[1]);
      if (!seconds || *seconds < 0.0) return bad("\"wait\" wants a number of seconds, not \"" + line.words[1] + "\"");
    }
    if (command == "expect-filled") {
      auto count = ParseNumber(line.words[1]);
      if (!count || *count < 0.0 || *count != std::floor(*count))
        return bad("\"expect-filled\" wants a whole number of tiles, not \"" + line.words[1] + "\"");
    }
    if (command == "tap-xy" && (!ParseNumber(line.words[1]) || !ParseNumber(line.words[2])))
      return bad("\"tap-xy\" wants two numbers");
    _lines.push_back(std::move(line));
  }
  return true;
}

bool ScriptRunner::LoadFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read the script " + path.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string inner;
  if (!Load(text.str(), &inner)) {
    if (error) *error = path.string() + ", " + inner;
    return false;
  }
  return true;
}

Node* ScriptRunner::FindNode(Node& root, std::string_view name) { return Search(root, "", name); }

bool ScriptRunner::Update(GameShell& shell, double dt) {
  if (_quit || Failed()) return false;
  _waitLeft -= dt;
  while (_waitLeft <= 1e-9 && _next < _lines.size()) {
    const Line& line = _lines[_next++];
    if (!Run(shell, line)) return false;
    if (_quit) return false;
  }
  return !Finished();
}

bool ScriptRunner::Fail(const Line& line, const std::string& why, int code) {
  _exitCode = code;
  _error = "script line " + std::to_string(line.number) + " (" + line.words[0] + "): " + why;
  return false;
}

bool ScriptRunner::Run(GameShell& shell, const Line& line) {
  const std::string& command = line.words[0];
  if (IsDebugCommand(command) && !shell.Options().debug)
    return Fail(line, "\"" + command + "\" needs --debug");
  Scene& scene = shell.GetScene();
  auto tapAt = [&](PointF point) {
    scene.Input().Down(SdlHost::kMousePointerId, point);
    scene.Input().Up(SdlHost::kMousePointerId, point);
  };
  if (command == "wait") {
    _waitLeft = *ParseNumber(line.words[1]);
  } else if (command == "tap") {
    Node* node = FindNode(scene.Root(), line.words[1]);
    if (!node || !node->ActiveInHierarchy()) return Fail(line, "no active node named \"" + line.words[1] + "\"");
    RectF rect = node->WorldRect();
    tapAt({rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f});
  } else if (command == "tap-xy") {
    tapAt({static_cast<float>(*ParseNumber(line.words[1])), static_cast<float>(*ParseNumber(line.words[2]))});
  } else if (command == "key") {
    std::string name = line.words[1];
    KeyEvent down;
    if (name == "BACKSPACE") {
      down.key = Key::Backspace;
    } else if (name == "ENTER") {
      down.key = Key::Enter;
    } else if (name == "ESCAPE") {
      down.key = Key::Escape;
    } else if (name == "TAB") {
      down.key = Key::Tab;
    } else if (name == "SPACE") {
      down.key = Key::Space;
    } else if (name == "LEFT" || name == "RIGHT" || name == "UP" || name == "DOWN") {
      down.key = name == "LEFT" ? Key::Left : name == "RIGHT" ? Key::Right : name == "UP" ? Key::Up : Key::Down;
    } else if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
      down.key = Key::Character;
      down.character = static_cast<char32_t>(std::tolower(static_cast<unsigned char>(name[0])));
    } else {
      return Fail(line, "unknown key \"" + name + "\" (a letter, BACKSPACE, TAB, SPACE, LEFT, RIGHT, UP, DOWN, ENTER or ESCAPE)");
    }
    shell.onKey.Invoke(down);
    if (down.key == Key::Character) {
      // A desktop letter arrives as its key and then its text, as SDL delivers it.
      KeyEvent text;
      text.type = KeyEvent::Type::Text;
      text.text = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
      shell.onKey.Invoke(text);
    }
    KeyEvent up = down;
    up.type = KeyEvent::Type::Up;
    shell.onKey.Invoke(up);
  } else if (command == "type") {
    for (char c : line.words[1]) {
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
    if (!shell.SaveScreenshot(line.words[1], &error)) return Fail(line, "cannot write the screenshot: " + error);
  } else if (command == "expect-state") {
    UIStateBase* current = shell.UI().CurrentState();
    std::string name = current ? current->Name() : std::string("(none)");
    if (name != line.words[1])
      return Fail(line, "expected the state " + line.words[1] + ", but the current state is " + name,
                  kExitWrongState);
  } else if (command == "quit") {
    _quit = true;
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
  } else if (command == "expect-filled") {
    GameLevelData* level = shell.LevelInPlay();
    if (!level) return Fail(line, "no crossword is in play", kExitWrongState);
    int wanted = static_cast<int>(*ParseNumber(line.words[1]));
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

bool ScriptRunner::IsSolved(const GameLevelData& level) { return !level.Tiles.empty() && level.IsCompleted(); }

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
