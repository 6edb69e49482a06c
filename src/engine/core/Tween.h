#pragma once
// Tweens: values animated over game time on the frame loop, and sequences of them.
//
// A tween eases from one value to another over a duration and writes every new value through a
// setter callback, so it can animate anything (a node's position, scale, rotation or alpha, an
// image's fill amount, a counter on a label) without knowing the scene:
//
//   tweens.FromTo(0.0f, 0.5f, 3.0, [&](float v) { bar.SetFillAmount(v); }).SetOwner(this);
//   tweens.To<Vec2>([&] { return node.Position(); }, [&](Vec2 p) { node.SetPosition(p); },
//                   target, 0.4).SetEase(Ease::Linear).OnComplete(done);
//
// Sequences place tweens and callbacks on one timeline (append, join, insert at a time, intervals).
// Everything is driven by TweenManager::Step(dt), once a frame, on the main thread. A tween made
// during a step starts moving at the next step; killing any tween from inside any callback is
// safe; a completed tween has written its exact end value. The manager is owned by the game
// instance next to the frame scheduler and outlives everything that animates through it; the
// setters must stay callable until their tween ends or is killed (views kill theirs by owner key
// when they deactivate).

#include <array>
#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Ease.h"

namespace cw {

// 0 is never a valid handle; it stands for "no tween".
using TweenHandle = std::uint64_t;

enum class LoopType {
  Restart,  // every cycle runs from the start value to the end value
  Yoyo,     // every other cycle runs backwards, from the end value to the start value
};

// Which value types a tween can animate: float, and small structs with float members x, y
// (2D vectors), x, y, z, or r, g, b, a (colours). Other types get their own TweenTraits.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  static constexpr int kSize = 1;
  static void Write(float v, float* out) { out[0] = v; }
  static float Read(const float* in) { return in[0]; }
};

namespace tween_detail {
template <class T>
concept HasXY = std::is_same_v<std::remove_cvref_t<decltype(T::x)>, float> &&
                std::is_same_v<std::remove_cvref_t<decltype(T::y)>, float>;
template <class T>
concept HasZ = std::is_same_v<std::remove_cvref_t<decltype(T::z)>, float>;
template <class T>
concept HasRGBA = std::is_same_v<std::remove_cvref_t<decltype(T::r)>, float> &&
                  std::is_same_v<std::remove_cvref_t<decltype(T::g)>, float> &&
                  std::is_same_v<std::remove_cvref_t<decltype(T::b)>, float> &&
                  std::is_same_v<std::remove_cvref_t<decltype(T::a)>, float>;
}  // namespace tween_detail

template <class T>
  requires tween_detail::HasXY<T> && (!tween_detail::HasZ<T>)
struct TweenTraits<T> {
  static constexpr int kSize = 2;
  static void Write(const T& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
  }
  static T Read(const float* in) {
    T v{};
    v.x = in[0];
    v.y = in[1];
    return v;
  }
};

template <class T>
  requires tween_detail::HasXY<T> && tween_detail::HasZ<T>
struct TweenTraits<T> {
  static constexpr int kSize = 3;
  static void Write(const T& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  }
  static T Read(const float* in) {
    T v{};
    v.x = in[0];
    v.y = in[1];
    v.z = in[2];
    return v;
  }
};

template <class T>
  requires tween_detail::HasRGBA<T>
struct TweenTraits<T> {
  static constexpr int kSize = 4;
  static void Write(const T& v, float* out) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
  }
  static T Read(const float* in) {
    T v{};
    v.r = in[0];
    v.g = in[1];
    v.b = in[2];
    v.a = in[3];
    return v;
  }
};

template <class T>
concept TweenValue = requires(const T& v, float* out, const float* in) {
  { TweenTraits<T>::kSize } -> std::convertible_to<int>;
  TweenTraits<T>::Write(v, out);
  { TweenTraits<T>::Read(in) } -> std::convertible_to<T>;
};

class TweenManager;
class TweenRef;
class SequenceRef;

// Settings shared by tweens and sequences, returned by the manager for chaining right after
// creation. A reference is a handle, not an owner: once the tween has ended every setting is
// ignored. Settings are meant to be made before the tween starts (before the next step).
template <class Self>
class TweenSettings {
 public:
  // Waits this long before the first cycle starts (once, not before every loop).
  Self& SetDelay(double seconds);
  // Runs `count` cycles in all (1 = play once); -1 loops until killed.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs after every step in which the tween wrote its value(s).
  Self& OnUpdate(std::function<void()> fn);
  // Runs once the tween has reached its end (also when killed with complete).
  Self& OnComplete(std::function<void()> fn);
  // Tags the tween so KillAll(owner) can stop everything a view started.
  Self& SetOwner(const void* owner);

  [[nodiscard]] TweenHandle Handle() const { return _handle; }
  operator TweenHandle() const { return _handle; }  // NOLINT: a reference is its handle

 protected:
  TweenSettings(TweenManager& manager, TweenHandle handle) : _manager(&manager), _handle(handle) {}
  Self& Me() { return static_cast<Self&>(*this); }

  TweenManager* _manager;
  TweenHandle _handle;
};

// A value tween being set up.
class TweenRef : public TweenSettings<TweenRef> {
 public:
  TweenRef(TweenManager& manager, TweenHandle handle) : TweenSettings(manager, handle) {}
  TweenRef& SetEase(Ease ease);
  // A custom curve over progress 0..1 (an animation curve from a view's settings). Whatever the
  // curve returns at 0 and 1, the tween starts and ends on its exact from and to values.
  TweenRef& SetEase(std::function<float(float)> curve);
};

// A sequence being built. Members are placed on the sequence's timeline as they are added;
// configure a tween fully before adding it, and finish building before the sequence's first
// step. Tweens inside a sequence move only with it; they cannot loop forever.
class SequenceRef : public TweenSettings<SequenceRef> {
 public:
  SequenceRef(TweenManager& manager, TweenHandle handle) : TweenSettings(manager, handle) {}
  // At the current end of the sequence.
  SequenceRef& Append(TweenHandle tween);
  // At the same start time as the member added last.
  SequenceRef& Join(TweenHandle tween);
  // At `atSeconds` from the start of the sequence.
  SequenceRef& Insert(double atSeconds, TweenHandle tween);
  // Lengthens the sequence by a pause.
  SequenceRef& AppendInterval(double seconds);
  SequenceRef& AppendCallback(std::function<void()> fn);
  SequenceRef& InsertCallback(double atSeconds, std::function<void()> fn);
};

// Owns and runs every tween of the game. Main thread only; see the top of this file.
class TweenManager {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  // Drops every tween without completing it.
  ~TweenManager();

  // Eases from `from` to `to` over `duration` seconds.
  template <TweenValue T>
  TweenRef FromTo(T from, T to, double duration, std::type_identity_t<std::function<void(T)>> setter);
  // Eases from the value `getter` returns when the tween starts (after its delay) to `to`.
  template <TweenValue T>
  TweenRef To(std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(T)>> setter, T to, double duration);
  // An empty sequence to fill with SequenceRef's Append, Join, Insert and friends.
  SequenceRef Sequence();

  // Advances every running tween by dt seconds of game time.
  void Step(double dt);

  // Stops a tween or sequence. With `complete`, it first jumps to its end as if it had played
  // out (values at their end, pending sequence callbacks and member completions run) and runs its
  // complete callback; an endless loop ends at the end of its current cycle. Returns whether there
  // was a running tween. Killing a tween inside a sequence takes it out of that sequence.
  bool Kill(TweenHandle handle, bool complete = false);
  // Kills every tween tagged with `owner`, in the order they were made. Returns how many.
  std::size_t KillAll(const void* owner, bool complete = false);

  [[nodiscard]] bool IsRunning(TweenHandle handle) const;
  // Running tweens and sequences, not counting members of sequences.
  [[nodiscard]] std::size_t RunningCount() const;
  // Game time until some tween writes a value: 0 while one is moving, its remaining delay when all
  // are waiting, none when there are no tweens. The game loop sleeps on it when idle.
  [[nodiscard]] std::optional<double> TimeUntilNextChange() const;
  // Grows every time a tween writes a value; the game loop redraws when it has moved.
  [[nodiscard]] std::uint64_t ChangeCount() const { return _changeCount; }

  // The settings behind TweenRef and SequenceRef; they ignore handles of ended tweens.
  void SetDelay(TweenHandle handle, double seconds);
  void SetLoops(TweenHandle handle, int count, LoopType type);
  void SetEase(TweenHandle handle, Ease ease);
  void SetEase(TweenHandle handle, std::function<float(float)> curve);
  void SetOnUpdate(TweenHandle handle, std::function<void()> fn);
  void SetOnComplete(TweenHandle handle, std::function<void()> fn);
  void SetOwner(TweenHandle handle, const void* owner);
  void Insert(TweenHandle sequence, double atSeconds, TweenHandle tween);
  void Append(TweenHandle sequence, TweenHandle tween);
  void Join(TweenHandle sequence, TweenHandle tween);
  void AppendInterval(TweenHandle sequence, double seconds);
  void AppendCallback(TweenHandle sequence, std::function<void()> fn);
  void InsertCallback(TweenHandle sequence, double atSeconds, std::function<void()> fn);

 private:
  using Values = std::array<float, 4>;
  enum class State : std::uint8_t { Free, Alive, Completed, Killed };
  enum class Kind : std::uint8_t { Value, Sequence };

  struct Element {
    double start = 0.0;
    double span = 0.0;
    TweenHandle tween = 0;          // 0 for a callback
    std::function<void()> callback;
    bool done = false;              // reached (callback run, tween ended) in the current cycle
  };

  // Fields used by every step come first, so stepping a value tween touches few cache lines.
  struct Tween {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;        // own slot
    State state = State::Free;
    Kind kind = Kind::Value;
    bool started = false;
    bool completing = false;        // inside Kill(complete)
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    int loops = 1;
    int size = 1;                   // value tweens: floats per value
    TweenHandle parent = 0;
    double delay = 0.0;
    double duration = 0.0;          // one cycle; for sequences the length of the timeline
    double elapsed = 0.0;           // including the delay
    Values from{};
    Values to{};
    Values current{};
    std::function<void(const float*)> apply;
    std::function<float(float)> curve;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void(float*)> capture;
    const void* owner = nullptr;
    std::uint64_t serial = 0;       // creation order
    // Sequences.
    std::vector<Element> elements;
    double lastStart = 0.0;
    std::int64_t cycle = 0;
    double position = 0.0;
  };

  struct Playhead {
    std::int64_t cycle = 0;
    double position = 0.0;
    bool done = false;
  };

  TweenHandle CreateValue(int size, const Values& from, const Values& to, double duration,
                          std::function<void(const float*)> apply, std::function<void(float*)> capture);
  Tween& NewTween(Kind kind, TweenHandle& handle);
  [[nodiscard]] Tween* Find(TweenHandle handle);
  [[nodiscard]] const Tween* Find(TweenHandle handle) const;
  [[nodiscard]] Tween* FindUnstarted(TweenHandle handle);
  [[nodiscard]] static double Span(const Tween& tween);
  [[nodiscard]] static Playhead Locate(const Tween& tween, double active, bool finish);

  // Moves a tween to `elapsed` on its own timeline (or to its end with `finish`) and writes what
  // that means; returns whether it reached its end.
  bool Advance(Tween& tween, double elapsed, bool finish);
  void ApplyValue(Tween& tween, const Playhead& at);
  void AdvanceSequence(Tween& sequence, const Playhead& at);
  void SetTimeline(Tween& sequence, double position, bool forward);
  // Ends a tween (and the members of a sequence); the slot is reused after the current dispatch.
  void Release(Tween& tween, State state);
  void FreeSlot(std::uint32_t index);
  void FlushReleased();

  // Tweens live in fixed chunks, so they keep their address while callbacks make more, and
  // neighbours sit next to each other in memory.
  static constexpr std::uint32_t kChunkBits = 6;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  using Chunk = std::array<Tween, kChunkSize>;
  [[nodiscard]] Tween& Slot(std::uint32_t index) { return (*_chunks[index >> kChunkBits])[index & (kChunkSize - 1)]; }
  [[nodiscard]] const Tween& Slot(std::uint32_t index) const {
    return (*_chunks[index >> kChunkBits])[index & (kChunkSize - 1)];
  }

  std::vector<std::unique_ptr<Chunk>> _chunks;
  std::uint32_t _slotCount = 0;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<TweenHandle> _active;  // top-level tweens in creation order
  std::vector<std::uint32_t> _released;
  std::vector<TweenHandle> _scratch;
  std::uint64_t _nextSerial = 1;
  std::uint64_t _changeCount = 0;
  int _dispatchDepth = 0;  // > 0 while Step or a kill runs callbacks
};

// ---- templates ----

template <class Self>
Self& TweenSettings<Self>::SetDelay(double seconds) {
  _manager->SetDelay(_handle, seconds);
  return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetLoops(int count, LoopType type) {
  _manager->SetLoops(_handle, count, type);
  return Me();
}
template <class Self>
Self& TweenSettings<Self>::OnUpdate(std::function<void()> fn) {
  _manager->SetOnUpdate(_handle, std::move(fn));
  return Me();
}
template <class Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> fn) {
  _manager->SetOnComplete(_handle, std::move(fn));
  return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetOwner(const void* owner) {
  _manager->SetOwner(_handle, owner);
  return Me();
}

template <TweenValue T>
TweenRef TweenManager::FromTo(T from, T to, double duration,
                              std::type_identity_t<std::function<void(T)>> setter) {
  using Traits = TweenTraits<T>;
  assert(setter);
  Values a{};
  Values b{};
  Traits::Write(from, a.data());
  Traits::Write(to, b.data());
  auto apply = [setter = std::move(setter)](const float* v) { setter(Traits::Read(v)); };
  return TweenRef(*this, CreateValue(Traits::kSize, a, b, duration, std::move(apply), {}));
}

template <TweenValue T>
TweenRef TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T to, double duration) {
  using Traits = TweenTraits<T>;
  assert(getter && setter);
  Values b{};
  Traits::Write(to, b.data());
  auto apply = [setter = std::move(setter)](const float* v) { setter(Traits::Read(v)); };
  auto capture = [getter = std::move(getter)](float* out) { Traits::Write(getter(), out); };
  return TweenRef(*this, CreateValue(Traits::kSize, b, b, duration, std::move(apply), std::move(capture)));
}

}  // namespace cw
