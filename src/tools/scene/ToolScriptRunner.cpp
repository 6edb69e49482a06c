#include "tools/scene/ToolScriptRunner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "shell/ScriptRunner.h"

namespace cw {

namespace {

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Trim(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

// The argument count of each command; -1: the rest of the line, at least one character.
const std::map<std::string, int, std::less<>>& Arity() {
  static const std::map<std::string, int, std::less<>> arity{
      {"wait", 1},       {"tap", 1},           {"tap-xy", 2}, {"key", 1}, {"type", -1},
      {"screenshot", 1}, {"expect-shown", 1}, {"expect-message", -1}, {"quit", 0}};
  return arity;
}

std::optional<Key> NamedKey(const std::string& name) {
  static const std::map<std::string, Key, std::less<>> keys{
      {"BACKSPACE", Key::Backspace}, {"ENTER", Key::Enter}, {"ESCAPE", Key::Escape}, {"TAB", Key::Tab},
      {"SPACE", Key::Space},         {"LEFT", Key::Left},   {"RIGHT", Key::Right},   {"UP", Key::Up},
      {"DOWN", Key::Down}};
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) return Key::Character;
  return std::nullopt;
}

}  // namespace

bool ToolScriptRunner::Load(std::string_view text, std::string* error) {
  _lines.clear();
  _next = 0;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    raw = Trim(raw);
    if (raw.empty()) continue;
    Line line;
    line.number = number;
    std::istringstream words(raw);
    words >> line.command;
    for (std::string w; words >> w;) line.words.push_back(w);
    line.rest = Trim(raw.substr(line.command.size()));
    auto bad = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    auto it = Arity().find(line.command);
    if (it == Arity().end()) return bad("unknown command \"" + line.command + "\"");
    if (it->second < 0 ? line.rest.empty() : static_cast<int>(line.words.size()) != it->second)
      return bad("\"" + line.command + "\" takes " +
                 (it->second < 0 ? std::string("a text") : std::to_string(it->second) + " argument(s)"));
    if (line.command == "wait" && (!ParseNumber(line.words[0]) || *ParseNumber(line.words[0]) < 0.0))
      return bad("\"wait\" wants a number of seconds, not \"" + line.words[0] + "\"");
    if (line.command == "tap-xy" && (!ParseNumber(line.words[0]) || !ParseNumber(line.words[1])))
      return bad("\"tap-xy\" wants two numbers");
    if (line.command == "key" && !NamedKey(line.words[0]))
      return bad("unknown key \"" + line.words[0] + "\"");
    _lines.push_back(std::move(line));
  }
  return true;
}

bool ToolScriptRunner::LoadFile(const std::filesystem::path& path, std::string* error) {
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

bool ToolScriptRunner::Update(ToolScene& scene, double dt) {
  if (_quit || Failed()) return false;
  _waitLeft -= dt;
  while (_waitLeft <= 1e-9 && _next < _lines.size()) {
    const Line& line = _lines[_next++];
    if (!Run(scene, line) || _quit) return false;
  }
  return !Finished();
}

bool ToolScriptRunner::Fail(const Line& line, const std::string& why, int code) {
  _exitCode = code;
  _error = "script line " + std::to_string(line.number) + " (" + line.command + "): " + why;
  return false;
}

bool ToolScriptRunner::Run(ToolScene& scene, const Line& line) {
  Scene& world = scene.GetScene();
  auto tapAt = [&](PointF point) {
    world.Input().Down(SdlHost::kMousePointerId, point);
    world.Input().Up(SdlHost::kMousePointerId, point);
  };
  const std::string& command = line.command;
  if (command == "wait") {
    _waitLeft = *ParseNumber(line.words[0]);
  } else if (command == "tap") {
    Node* node = ScriptRunner::FindNode(world.Root(), line.words[0]);
    if (!node || !node->ActiveInHierarchy()) return Fail(line, "no active node named \"" + line.words[0] + "\"");
    RectF rect = node->WorldRect();
    tapAt({rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f});
  } else if (command == "tap-xy") {
    tapAt({static_cast<float>(*ParseNumber(line.words[0])), static_cast<float>(*ParseNumber(line.words[1]))});
  } else if (command == "key") {
    KeyEvent down;
    down.key = *NamedKey(line.words[0]);
    if (down.key == Key::Character)
      down.character = static_cast<char32_t>(std::tolower(static_cast<unsigned char>(line.words[0][0])));
    scene.HandleKey(down);
    if (down.key == Key::Character) {
      KeyEvent text;
      text.type = KeyEvent::Type::Text;
      text.text = line.words[0];
      scene.HandleKey(text);
    }
    KeyEvent up = down;
    up.type = KeyEvent::Type::Up;
    scene.HandleKey(up);
  } else if (command == "type") {
    KeyEvent text;
    text.type = KeyEvent::Type::Text;
    text.text = line.rest;
    scene.HandleKey(text);
  } else if (command == "screenshot") {
    std::string error;
    if (!scene.SaveScreenshot(line.words[0], &error)) return Fail(line, "cannot write the screenshot: " + error);
  } else if (command == "expect-shown") {
    Node* node = ScriptRunner::FindNode(world.Root(), line.words[0]);
    if (!node || !node->ActiveInHierarchy())
      return Fail(line, "\"" + line.words[0] + "\" is not shown", kExitWrongState);
  } else if (command == "expect-message") {
    if (scene.Message().find(line.rest) == std::string::npos)
      return Fail(line, "the message is \"" + scene.Message() + "\", not \"" + line.rest + "\"", kExitWrongState);
  } else if (command == "quit") {
    _quit = true;
  }
  return true;
}

}  // namespace cw
