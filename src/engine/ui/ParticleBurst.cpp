/*
 * Simulates and draws short-lived particles. Play appends them and makes sure one frame routine
 * runs; the routine passes the elapsed time to Advance, which moves the particles, drops the
 * expired ones and raises onFinished when none is left. Draw works out size and colour from each
 * particle's age, so these are not stored. A nonzero _routine means a routine is registered, which
 * lets overlapping bursts share it.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"

namespace cw {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Adding 0.5 rounds to the nearest value, so halfway from 0 to 255 gives 128; the clamp keeps the
// cast within a byte.
Color LerpColor(Color a, Color b, float t) {
  const auto channel = [&](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::clamp(Lerp(x, y, t) + 0.5f, 0.0f, 255.0f));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace

ParticleBurst::ParticleBurst(const ParticleSettings& settings) : _settings(settings), _random(settings.seed) {
  SetRaycastTarget(false);
}

// Speed, direction and lifetime are fixed when a particle is thrown, but gravity, sizes, colours
// and sprite are read while it lives, so changing those also alters particles in flight. Setting
// the same seed again continues the random sequence.
void ParticleBurst::SetSettings(const ParticleSettings& settings) {
  if (settings.seed != _settings.seed) _random.seed(settings.seed);
  _settings = settings;
}

void ParticleBurst::Play(int count) {
  const int n = count < 0 ? _settings.count : count;
  const auto uniform = [&](float a, float b) {
    // The distribution needs a <= b; an equal or reversed range yields a and draws no random
    // number.
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(_random);
  };
  for (int i = 0; i < n; ++i) {
    // Direction -90 with spread 60 gives angles from -120 to -60.
    const float degrees = _settings.direction + uniform(-0.5f, 0.5f) * _settings.spread;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float speed = uniform(_settings.speedMin, _settings.speedMax);
    Particle p;
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    // The floor keeps Draw from dividing an age by zero.
    p.lifetime = std::max(uniform(_settings.lifetimeMin, _settings.lifetimeMax), 0.01f);
    _particles.push_back(p);
  }
  if (n > 0) {
    VisualChanged();
    EnsureRunning();
  }
}

// The list is emptied and the routine stopped before the event, so a handler can call Play again.
// Nothing is raised if no particle was alive.
void ParticleBurst::Clear() {
  const bool had = !_particles.empty();
  _particles.clear();
  StopRoutine();
  if (had) {
    VisualChanged();
    onFinished.Invoke();
  }
}

void ParticleBurst::Advance(float dt) {
  if (_particles.empty() || dt <= 0.0f) return;
  for (Particle& p : _particles) {
    p.age += dt;
    // Velocity changes before position: gravity 600 over 0.1 seconds adds 60 to the speed and 6 to
    // that step's fall.
    p.velocity.y += _settings.gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  VisualChanged();
  if (_particles.empty()) {
    StopRoutine();
    onFinished.Invoke();
  }
}

// Without a scene no routine starts, and the particles wait for Advance or a later Play. The
// routine captures this, so it must be stopped before the component goes away.
void ParticleBurst::EnsureRunning() {
  if (_routine) return;
  Node* node = AttachedNode();
  Scene* scene = node ? node->GetScene() : nullptr;
  if (!scene) return;
  _scheduler = &scene->Scheduler();
  _lastTime = _scheduler->Time();
  _routine = _scheduler->EveryFrame([this] {
    const double now = _scheduler->Time();
    const auto dt = static_cast<float>(now - _lastTime);
    _lastTime = now;
    Advance(dt);
    if (!_particles.empty()) return true;
    _routine = 0;
    return false;
  });
}

void ParticleBurst::StopRoutine() {
  if (_scheduler && _routine) _scheduler->Kill(_routine);
  _routine = 0;
}

void ParticleBurst::OnDisable() { Clear(); }

// Unlike OnDisable, drops the particles without raising onFinished.
void ParticleBurst::OnDestroy() {
  Graphic::OnDestroy();
  _particles.clear();
  StopRoutine();
}

void ParticleBurst::Draw(const DrawContext& context) {
  if (_particles.empty()) return;
  Renderer& renderer = context.renderer;
  const float s = renderer.OutputScale();
  // The square root of the area scale gives one length scale: doubling both axes has determinant 4
  // and gives 2. Mirroring makes the determinant negative, hence the abs.
  const float scale = std::sqrt(std::abs(context.world.Determinant()));
  for (const Particle& p : _particles) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size = Lerp(_settings.sizeStart, _settings.sizeEnd, t) * scale;
    if (size <= 0.0f) continue;
    Color color = LerpColor(_settings.colorStart, _settings.colorEnd, t);
    color = color.Faded(context.alpha);
    if (color.a == 0) continue;
    const PointF at = context.world.Apply(p.position);
    const RectF rect{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
    const Texture* texture = nullptr;
    if (!_settings.sprite.empty() && context.scene.Sprites()) {
      const int pixels = std::max(1, static_cast<int>(std::lround(size * s)));
      texture = context.scene.Sprites()->Get(_settings.sprite, pixels, pixels);
    }
    if (texture) {
      renderer.DrawTextureRegion(
          *texture, {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, rect,
          color);
    } else {
      // A white dot drawn in the particle's colour: one picture serves every colour.
      ShapeImageKey key;
      key.kind = ShapeKind::Ellipse;
      key.width = key.height = std::max(1, static_cast<int>(std::lround(size * s)));
      if (const Texture* dot = context.scene.Shapes().Get(key)) {
        // Converts the rounded pixel size back to units so the dot is not resampled: 3.3 at output
        // scale 2 becomes 7 pixels, drawn 3.5 wide.
        const float side = static_cast<float>(key.width) / s;
        renderer.DrawTextureRegion(*dot,
                                   {0.0f, 0.0f, static_cast<float>(dot->Width()), static_cast<float>(dot->Height())},
                                   {at.x - side * 0.5f, at.y - side * 0.5f, side, side}, color);
      }
    }
  }
}

}  // namespace cw
