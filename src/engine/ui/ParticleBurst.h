#pragma once
// A particle burst: a handful of small dots or sprites thrown out from the node's pivot, falling
// under gravity, shrinking and fading until their lifetime ends — the sparkle of a revealed
// letter or a collected reward. Play() throws a burst; bursts may overlap. Particles move in the
// node's own space, so a burst follows its node. Motion runs as a frame routine of the scene's
// scheduler while any particle lives (or by Advance() when driven by hand).
//
// Random values come from the burst's own generator, seeded by its settings, so the same burst
// looks the same on every run. Owned by its node.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameScheduler.h"
#include "engine/render/Color.h"
#include "engine/scene/Graphic.h"

namespace cw {

struct ParticleSettings {
  int count = 16;
  // Speed in canvas units per second, picked between these for each particle.
  float speedMin = 120.0f;
  float speedMax = 320.0f;
  // The middle of the directions thrown into, clockwise degrees from the right (-90 is up),
  // and the width of the fan around it (360: all round).
  float direction = -90.0f;
  float spread = 360.0f;
  // Canvas units per second per second, downwards.
  float gravity = 600.0f;
  float lifetimeMin = 0.5f;
  float lifetimeMax = 0.9f;
  float sizeStart = 10.0f;
  float sizeEnd = 3.0f;
  Color colorStart = Color::Rgb(0xFFD54F);
  // The colour at the end of a particle's life; its alpha fades in with it.
  Color colorEnd = Color::Rgba(0xFFB30000);
  // A sprite drawn for each particle instead of a dot, when set.
  std::string sprite;
  std::uint32_t seed = 1;
};

class ParticleBurst : public Graphic {
 public:
  explicit ParticleBurst(const ParticleSettings& settings = {});

  // Raised when the last particle of the bursts in flight has died.
  SimpleEvent onFinished;

  [[nodiscard]] const ParticleSettings& Settings() const { return _settings; }
  // Takes effect for the next burst (a new seed restarts the generator).
  void SetSettings(const ParticleSettings& settings);

  // Throws `count` particles (the settings' count when negative).
  void Play(int count = -1);
  // Removes every particle at once.
  void Clear();
  [[nodiscard]] std::size_t AliveCount() const { return _particles.size(); }
  [[nodiscard]] bool IsPlaying() const { return !_particles.empty(); }

  // Moves the particles on by dt seconds; the scheduler routine calls it every frame.
  void Advance(float dt);

  void Draw(const DrawContext& context) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Particle {
    PointF position;
    PointF velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  void EnsureRunning();
  void StopRoutine();

  ParticleSettings _settings;
  std::mt19937 _random;
  std::vector<Particle> _particles;
  FrameScheduler* _scheduler = nullptr;
  RoutineHandle _routine = 0;
  double _lastTime = 0.0;
};

}  // namespace cw
