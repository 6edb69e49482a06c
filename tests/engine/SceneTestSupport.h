#pragma once
// A scene with its scheduler and tweens, stepped with fake time, and (for drawing tests) a
// headless canvas with fonts, sprites and a scene renderer.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/RenderTestSupport.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "platform/files/DataRoot.h"

namespace cw::test {

class SceneFixture : public ::testing::Test {
 protected:
  explicit SceneFixture(SizeF canvas = {540.0f, 960.0f}) : scene(tweens, scheduler, canvas) {}

  // One frame of `dt` seconds: routines, then tweens, as the game loop runs them.
  void Step(double dt = 1.0 / 60.0) {
    scheduler.Step(dt);
    tweens.Step(dt);
  }
  void StepFor(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0.0; t < seconds - 1e-9; t += dt) Step(dt);
  }

  // A child of `parent` placed at `rect` from the parent's top-left corner.
  static Node& Place(Node& parent, const char* name, RectF rect) {
    Node& node = parent.CreateChild(name);
    node.SetPivot({0.0f, 0.0f});
    node.SetRect(rect);
    return node;
  }

  FrameScheduler scheduler;
  TweenManager tweens;
  Scene scene;
};

// Declared in this order so the canvas outlives what draws on it; the scene goes first.
class DrawingFixture : public ::testing::Test {
 protected:
  explicit DrawingFixture(int width = 200, int height = 200)
      : renderer(MakeHeadless(width, height)),
        fonts(std::make_unique<FontLibrary>(*renderer)),
        sprites(std::make_unique<SpriteLibrary>(*renderer, DataRoot::Assets() / "sprites")),
        sceneRenderer(std::make_unique<SceneRenderer>(*renderer, *fonts, sprites.get())),
        scene(
            std::make_unique<Scene>(tweens, scheduler, SizeF{static_cast<float>(width), static_cast<float>(height)})) {
    scene->SetBackground(Color::Black());
  }
  ~DrawingFixture() override {
    scene.reset();
    sceneRenderer.reset();
    sprites.reset();
    fonts.reset();
  }

  PixelImage Draw() {
    sceneRenderer->Draw(*scene);
    return renderer->ReadPixels();
  }
  static Node& Place(Node& parent, const char* name, RectF rect) {
    Node& node = parent.CreateChild(name);
    node.SetPivot({0.0f, 0.0f});
    node.SetRect(rect);
    return node;
  }
  Node& Root() { return scene->Root(); }

  FrameScheduler scheduler;
  TweenManager tweens;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<SpriteLibrary> sprites;
  std::unique_ptr<SceneRenderer> sceneRenderer;
  std::unique_ptr<Scene> scene;
};

}  // namespace cw::test
