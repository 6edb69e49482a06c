#pragma once
// A letter tile that lives above the board for a moment: the reveal of a booster, a letter of
// letter frenzy flying to its cell, the special-word celebration. Taken from its pool
// (PoolAnimatedTile), set up with Initialize, animated, and given back by a fade-out with
// `destroy` true (or at the end of Fly).
//
// The node owns the view; the pool, the tween manager and the scheduler outlive it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "board/BoardLook.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectPool.h"
#include "engine/ui/ParticleBurst.h"

namespace cw {

class Image;
class Node;
class PoolAnimatedTile;
class Text;

class AnimatedTileView : public Component {
 public:
  enum class Type { Blue = 0, Orange = 1, Green = 2 };

  AnimatedTileView(TweenManager& tweens, FrameScheduler& scheduler, const AnimatedTileLook& look = {});

  void Initialize(const std::string& letter, float size, Type type, bool isActive);
  // Places the tile's pivot at a canvas point, at full scale.
  void SetPosition(PointF position);
  void FadeIn();
  void FadeOut(bool destroy);
  // Fades in (state) or out; with `destroy` the tile goes back to its pool once faded.
  void SetState(bool state, bool immediately, bool destroy);
  // The star burst, on the next frame.
  void PlayParticles();
  // Fades in, flies to `finalPosition` (a canvas point) in 0.4 s and runs `onComplete` on arrival;
  // `hideDelay` seconds after it has grown to full size it fades out and returns to its pool.
  void Fly(double hideDelay, PointF finalPosition, std::function<void()> onComplete);
  void SetParticlesEnabled(bool enable);

  [[nodiscard]] Type GetType() const { return _type; }
  [[nodiscard]] const std::string& Letter() const;
  [[nodiscard]] Image& Background() const { return *_backgroundView; }
  [[nodiscard]] ParticleBurst& Particles() const { return *_starParticleSystem; }
  [[nodiscard]] bool ParticlesEnabled() const { return _particlesEnabled; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class PoolAnimatedTile;
  void KillAnimations();

  TweenManager& _tweens;
  FrameScheduler& _scheduler;
  PoolAnimatedTile* _poolAnimatedTile = nullptr;
  // The tile colour of each type (our tiles are drawn, not sprites).
  std::map<Type, Color> _tileSprites;
  // The sparkle of each type; a type without one plays none.
  std::map<Type, ParticleSettings> _tileMaterials;
  Color _letterColor;
  Color _shadowTint;
  Node* _rectTransform = nullptr;
  Image* _backgroundView = nullptr;
  Image* _shadowView = nullptr;
  Text* _letterView = nullptr;
  ParticleBurst* _starParticleSystem = nullptr;
  Type _type = Type::Blue;
  bool _particlesEnabled = true;
  RoutineHandle _pendingParticles = 0;
  RoutineHandle _pendingHide = 0;
};

// The pool of animated tiles: starts with a set number made up front under the holder node and
// grows when all are in use. Owned by the board manager; the holder outlives it.
class PoolAnimatedTile {
 public:
  PoolAnimatedTile(Node& holder, TweenManager& tweens, FrameScheduler& scheduler, std::size_t initialAmount,
                   AnimatedTileLook look = {});
  PoolAnimatedTile(const PoolAnimatedTile&) = delete;
  PoolAnimatedTile& operator=(const PoolAnimatedTile&) = delete;

  // A tile from the pool, active under `parent` (the holder when none is given).
  AnimatedTileView* GetObject(Node* parent = nullptr);
  // Parks the tile again; false when it is not one of ours or is already parked.
  bool InsertObject(AnimatedTileView& view);

  [[nodiscard]] std::size_t FreeCount() const { return _pool.FreeCount(); }
  [[nodiscard]] std::size_t CreatedCount() const { return _pool.CreatedCount(); }

 private:
  ObjectPool<AnimatedTileView> _pool;
};

}  // namespace cw
