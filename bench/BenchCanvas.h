#pragma once
// The headless 540 x 960 canvas the drawing benchmarks share: scheduler, tweens, the software
// renderer with its fonts and sprites, the scene renderer and an empty scene. Members go in the
// reverse of their order, so the scene goes before what draws it.

#include <filesystem>
#include <memory>

#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "platform/files/DataRoot.h"

namespace cw::bench {

struct HeadlessCanvas {
  FrameScheduler scheduler;
  TweenManager tweens;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(540, 960);
  std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>(*renderer);
  std::unique_ptr<SpriteLibrary> sprites =
      std::make_unique<SpriteLibrary>(*renderer, DataRoot::Assets() / "sprites");
  std::unique_ptr<SceneRenderer> sceneRenderer = std::make_unique<SceneRenderer>(*renderer, *fonts, sprites.get());
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(tweens, scheduler);
};

}  // namespace cw::bench
