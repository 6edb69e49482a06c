/*
 * Parses a play script into checked lines, then runs them against game time. Load splits the text
 * and lets the caller's checker refuse a line before anything runs. Update, called with each step
 * of time, hands due lines to the caller's `run`, which steers the script through Wait, Fail and
 * Quit; those set the state that Update tests after each line. The static helpers keep no state of
 * the script and serve the commands themselves.
 */
#include "shell/ScriptFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/host/SdlHost.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cw {

namespace {

// The cast to unsigned char is needed because std::isspace is undefined for negative values, which
// bytes of UTF-8 text can be.
std::string Trim(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

// A path matches only from a whole name on: for "Main/Content/Play", "Content/Play" fits but
// "tent/Play" does not, as the character before it is "n" and not "/". The size tests also keep
// the index from wrapping below zero.
bool PathMatches(const std::string& childName, const std::string& childPath, std::string_view name) {
  return childName == name ||
         (childPath.size() >= name.size() && childPath.ends_with(name) &&
          (childPath.size() == name.size() || childPath[childPath.size() - name.size() - 1] == '/'));
}

// Depth first over the active nodes; `found` says whether to stop at a match.
bool Search(Node& node, const std::string& path, std::string_view name, const std::function<bool(Node&)>& found) {
  // An inactive node hides its whole subtree. The root itself is never offered as a match, and its
  // name is not part of the paths.
  if (!node.ActiveSelf()) return false;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.ActiveSelf()) continue;
    std::string childPath = path.empty() ? child.Name() : path + "/" + child.Name();
    if (PathMatches(child.Name(), childPath, name) && found(child)) return true;
    if (Search(child, childPath, name, found)) return true;
  }
  return false;
}

}  // namespace

bool ScriptFile::Load(std::string_view text, const Checker& check, std::string* error) {
  _lines.clear();
  _next = 0;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in an error is the one an editor shows.
    ++number;
    // Cuts at the first "#" anywhere, so no argument can contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    raw = Trim(raw);
    if (raw.empty()) continue;
    Line line;
    line.number = number;
    std::istringstream words(raw);
    words >> line.command;
    for (std::string w; words >> w;) line.words.push_back(w);
    // Keeps the inner spacing that `words` loses: "say a  b" gives the words "a" and "b" but the
    // rest "a  b".
    line.rest = Trim(raw.substr(line.command.size()));
    if (auto why = check(line)) {
      if (error) *error = "line " + std::to_string(number) + ": " + *why;
      return false;
    }
    _lines.push_back(std::move(line));
  }
  return true;
}

bool ScriptFile::LoadFile(const std::filesystem::path& path, const Checker& check, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read the script " + path.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string inner;
  if (!Load(text.str(), check, &inner)) {
    if (error) *error = path.string() + ", " + inner;
    return false;
  }
  return true;
}

bool ScriptFile::Update(double dt, const std::function<bool(const Line& line)>& run) {
  if (_quit || Failed()) return false;
  // Wait overwrites what is left, so an overshoot is not carried on: a wait of 0.5 in steps of 0.2
  // ends on the third step at -0.1, and the next wait starts in full.
  _waitLeft -= dt;
  // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which
  // would otherwise cost another step.
  while (_waitLeft <= 1e-9 && _next < _lines.size()) {
    // `_next` moves on before the run, so no line runs twice. `line` points into `_lines`, so
    // `run` must not call Load.
    const Line& line = _lines[_next++];
    if (!run(line) || _quit || Failed()) return false;
  }
  return !Finished();
}

// `code` must not be 0, because Failed() tells a failure by the exit code alone.
bool ScriptFile::Fail(const Line& line, const std::string& why, int code) {
  _exitCode = code;
  _error = "script line " + std::to_string(line.number) + " (" + line.command + "): " + why;
  return false;
}

std::optional<double> ScriptFile::ParseNumber(const std::string& text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so "1.5s" is refused; from_chars also accepts "inf" and
  // "nan", which the last test turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Callers must pass arity 1 for "wait" and 2 for "tap-xy": the count check is what makes reading
// words[0] and words[1] below valid.
std::optional<std::string> ScriptFile::CheckArguments(const Line& line, int arity) {
  if (arity < 0 ? line.rest.empty() : static_cast<int>(line.words.size()) != arity)
    return "\"" + line.command + "\" takes " +
           (arity < 0 ? std::string("a text") : std::to_string(arity) + " argument" + (arity == 1 ? "" : "s"));
  if (line.command == "wait") {
    auto seconds = ParseNumber(line.words[0]);
    if (!seconds || *seconds < 0.0) return "\"wait\" wants a number of seconds, not \"" + line.words[0] + "\"";
  }
  if (line.command == "tap-xy" && (!ParseNumber(line.words[0]) || !ParseNumber(line.words[1])))
    return std::string("\"tap-xy\" wants two numbers");
  return std::nullopt;
}

std::optional<Key> ScriptFile::NamedKey(const std::string& name) {
  static const std::map<std::string, Key, std::less<>> keys{
      {"BACKSPACE", Key::Backspace}, {"ENTER", Key::Enter}, {"ESCAPE", Key::Escape}, {"TAB", Key::Tab},
      {"SPACE", Key::Space},         {"LEFT", Key::Left},   {"RIGHT", Key::Right},   {"UP", Key::Up},
      {"DOWN", Key::Down}};
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) return Key::Character;
  return std::nullopt;
}

bool ScriptFile::PressNamedKey(const std::string& name, const std::function<void(const KeyEvent&)>& send) {
  auto key = NamedKey(name);
  if (!key) return false;
  KeyEvent down;
  down.key = *key;
  // The key carries the lower-case letter and the text event the name as written: "A" sends down
  // "a", text "A", up "a".
  if (down.key == Key::Character) down.character = static_cast<char32_t>(std::tolower(static_cast<unsigned char>(name[0])));
  send(down);
  if (down.key == Key::Character) {
    KeyEvent text;
    text.type = KeyEvent::Type::Text;
    text.text = name;
    send(text);
  }
  KeyEvent up = down;
  up.type = KeyEvent::Type::Up;
  send(up);
  return true;
}

void ScriptFile::TapAt(Scene& scene, PointF point) {
  scene.Input().Down(SdlHost::kMousePointerId, point);
  scene.Input().Up(SdlHost::kMousePointerId, point);
}

Node* ScriptFile::FindNode(Node& root, std::string_view name) {
  Node* first = nullptr;
  Search(root, "", name, [&](Node& node) {
    first = &node;
    return true;
  });
  return first;
}

// Answering false keeps the search going, below a match as well, so a matching node nested in
// another is listed after it.
std::vector<Node*> ScriptFile::FindNodes(Node& root, std::string_view name) {
  std::vector<Node*> all;
  Search(root, "", name, [&](Node& node) {
    all.push_back(&node);
    return false;
  });
  return all;
}

}  // namespace cw
