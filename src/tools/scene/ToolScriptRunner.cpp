/*
 * Turns a text script into taps, keys and checks on a tool scene. Loading passes Check to the
 * ScriptFile, so an unknown command or a wrong argument fails the load with a message. Update then
 * lets the ScriptFile pick the lines that are due and calls Run for them. Run acts on the scene
 * through its pointer and key input, and reports a failure through Fail, which keeps the message
 * and exit code for the caller.
 */
#include "tools/scene/ToolScriptRunner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>


namespace cw {

namespace {

// The argument count of each command; -1: the rest of the line, at least one character.
const std::map<std::string, int, std::less<>>& Arity() {
  // A command added here needs a branch in Run too: without one it would pass Check and then do
  // nothing.
  static const std::map<std::string, int, std::less<>> arity{
      {"wait", 1},       {"tap", 1},           {"tap-xy", 2}, {"key", 1}, {"type", -1},
      {"screenshot", 1}, {"expect-shown", 1}, {"expect-message", -1}, {"quit", 0}};
  return arity;
}

}  // namespace

std::optional<std::string> ToolScriptRunner::Check(const Line& line) {
  auto it = Arity().find(line.command);
  if (it == Arity().end()) return "unknown command \"" + line.command + "\"";
  // The count is checked before words[0] is read below, so a bare "key" is refused here.
  if (auto why = ScriptFile::CheckArguments(line, it->second)) return why;
  if (line.command == "key" && !ScriptFile::NamedKey(line.words[0])) return "unknown key \"" + line.words[0] + "\"";
  return std::nullopt;
}

bool ToolScriptRunner::Load(std::string_view text, std::string* error) { return _script.Load(text, &Check, error); }

bool ToolScriptRunner::LoadFile(const std::filesystem::path& path, std::string* error) {
  return _script.LoadFile(path, &Check, error);
}

bool ToolScriptRunner::Update(ToolScene& scene, double dt) {
  return _script.Update(dt, [&](const Line& line) { return Run(scene, line); });
}

bool ToolScriptRunner::Run(ToolScene& scene, const Line& line) {
  Scene& world = scene.GetScene();
  const std::string& command = line.command;
  if (command == "wait") {
    _script.Wait(*ScriptFile::ParseNumber(line.words[0]));
  } else if (command == "tap") {
    Node* node = ScriptFile::FindNode(world.Root(), line.words[0]);
    if (!node || !node->ActiveInHierarchy()) return Fail(line, "no active node named \"" + line.words[0] + "\"");
    RectF rect = node->WorldRect();
    // Only the centre point is handed on, not the node: a rectangle at (24, 636) of 432 x 60 is
    // tapped at (240, 666).
    ScriptFile::TapAt(world, {rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f});
  } else if (command == "tap-xy") {
    ScriptFile::TapAt(world, {static_cast<float>(*ScriptFile::ParseNumber(line.words[0])),
                              static_cast<float>(*ScriptFile::ParseNumber(line.words[1]))});
  } else if (command == "key") {
    ScriptFile::PressNamedKey(line.words[0], [&](const KeyEvent& e) { scene.HandleKey(e); });
  } else if (command == "type") {
    // The whole text goes as one event with no Enter after it, so confirming a typed path takes a
    // separate "key ENTER".
    KeyEvent text;
    text.type = KeyEvent::Type::Text;
    text.text = line.rest;
    scene.HandleKey(text);
  } else if (command == "screenshot") {
    std::string error;
    if (!scene.SaveScreenshot(line.words[0], &error)) return Fail(line, "cannot write the screenshot: " + error);
  } else if (command == "expect-shown") {
    Node* node = ScriptFile::FindNode(world.Root(), line.words[0]);
    if (!node || !node->ActiveInHierarchy())
      return Fail(line, "\"" + line.words[0] + "\" is not shown", kExitWrongState);
  } else if (command == "expect-message") {
    // Looks for a case-sensitive part of the message as it stands now, without waiting for one. A
    // mismatch gives kExitWrongState, while a failed tap or screenshot gives kExitFailed.
    if (scene.Message().find(line.rest) == std::string::npos)
      return Fail(line, "the message is \"" + scene.Message() + "\", not \"" + line.rest + "\"", kExitWrongState);
  } else if (command == "quit") {
    _script.Quit();
  }
  return true;
}

}  // namespace cw
