#pragma once
// A headless scene with a full-canvas button underneath, for the views that must sit above the
// screens and keep taps from reaching them.

#include <string>

#include "engine/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw::test {

class OverlayFixture : public SceneFixture {
 protected:
  OverlayFixture() {
    Node& below = Place(scene.Root(), "Below", {0.0f, 0.0f, 540.0f, 960.0f});
    below.AddComponent<Image>(Color::White());
    below.AddComponent<Button>().onClick.Subscribe(static_cast<const void*>(this),
                                                   SimpleEvent::Callback([this] { ++tapsBelow; }));
  }
  // The views refer to objects of the derived fixtures: take the tree down first.
  ~OverlayFixture() override {
    while (scene.Root().ChildCount() > 0) scene.Root().DestroyChild(scene.Root().Child(0));
  }

  void TapAt(PointF point) {
    scene.Input().Down(0, point);
    scene.Input().Up(0, point);
  }
  // Taps the middle of a node found by name, as a player or a script would.
  void Tap(const char* name) {
    Node* node = Find(name);
    ASSERT_NE(node, nullptr) << name;
    RectF r = node->WorldRect();
    TapAt({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
  }
  // The first node shown with this name (two cards each have an AdClose), else the first one;
  // "AdBanner/Title" is a path below such a node.
  [[nodiscard]] Node* Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string name = path.substr(0, slash);
    Node* node = FindShown(scene.Root(), name);
    if (!node) node = scene.Root().FindDescendant(name);
    return node && slash != std::string::npos ? node->Find(path.substr(slash + 1)) : node;
  }
  [[nodiscard]] bool Shown(const char* name) const {
    Node* node = Find(name);
    return node && node->ActiveInHierarchy();
  }
  [[nodiscard]] std::string TextOf(const char* name) const {
    Node* node = Find(name);
    Text* text = node ? node->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->GetText() : "<no text>";
  }

  int tapsBelow = 0;

 private:
  static Node* FindShown(Node& node, const std::string& name) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
      Node& child = node.Child(i);
      if (!child.ActiveInHierarchy()) continue;
      if (child.Name() == name) return &child;
      if (Node* found = FindShown(child, name)) return found;
    }
    return nullptr;
  }
};

}  // namespace cw::test
