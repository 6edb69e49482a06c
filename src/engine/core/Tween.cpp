/*
 * Keeps tweens in reusable slots and moves them along their timelines, writing values and firing
 * callbacks. Step takes the top-level tweens through Advance, which turns elapsed time into a
 * cycle and position with Locate, then writes a value or plays a sequence; sequences drive their
 * members through the same Advance. Outside code works with handles, and Find turns a handle into
 * a tween only while its generation still matches. Since callbacks can end tweens at almost any
 * point, code rechecks the state after calling out, and ended slots are freed only once
 * _dispatchDepth is back to 0. Sequences must be built before their first step.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace cw {
namespace {

// Frame times are sums of many small steps; this much slack lets a 3 s tween stepped 180 times
// by 1/60 s end on the 180th step instead of one frame late.
constexpr double kTimeEpsilon = 1e-9;

// Packs the generation into the upper 32 bits and index + 1 into the lower ones, so slot 0 does
// not produce the reserved handle 0. Index 5 with generation 2 gives an upper half of 2 and a
// lower half of 6.
TweenHandle MakeHandle(std::uint32_t index, std::uint32_t generation) {
  return (static_cast<TweenHandle>(generation) << 32) | (static_cast<TweenHandle>(index) + 1);
}

}  // namespace

// ---- references ----

TweenRef& TweenRef::SetEase(Ease ease) {
  _manager->SetEase(_handle, ease);
  return *this;
}

TweenRef& TweenRef::SetEase(std::function<float(float)> curve) {
  _manager->SetEase(_handle, std::move(curve));
  return *this;
}

SequenceRef& SequenceRef::Append(TweenHandle tween) {
  _manager->Append(_handle, tween);
  return *this;
}

SequenceRef& SequenceRef::Join(TweenHandle tween) {
  _manager->Join(_handle, tween);
  return *this;
}

SequenceRef& SequenceRef::Insert(double atSeconds, TweenHandle tween) {
  _manager->Insert(_handle, atSeconds, tween);
  return *this;
}

SequenceRef& SequenceRef::AppendInterval(double seconds) {
  _manager->AppendInterval(_handle, seconds);
  return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
  _manager->AppendCallback(_handle, std::move(fn));
  return *this;
}

SequenceRef& SequenceRef::InsertCallback(double atSeconds, std::function<void()> fn) {
  _manager->InsertCallback(_handle, atSeconds, std::move(fn));
  return *this;
}

// ---- manager ----

TweenManager::TweenManager() {
  _active.reserve(64);
  _released.reserve(64);
}

TweenManager::~TweenManager() = default;

// Takes a freed slot if there is one, otherwise the next unused index. The handle joins _active
// even if the tween later becomes a sequence member; Step skips members and drops them from the
// list.
TweenManager::Tween& TweenManager::NewTween(Kind kind, TweenHandle& handle) {
  std::uint32_t index = 0;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = _slotCount++;
    // Index 64 is the first to need a second chunk: 64 >> 6 is 1, and one chunk exists so far.
    if ((index >> kChunkBits) >= _chunks.size()) _chunks.push_back(std::make_unique<Chunk>());
  }
  Tween& tween = Slot(index);
  tween.index = index;
  tween.state = State::Alive;
  tween.kind = kind;
  tween.serial = _nextSerial++;
  handle = MakeHandle(index, tween.generation);
  _active.push_back(handle);
  return tween;
}

// Stores the tween without calling the setter; the first write comes from a step or a completing
// kill. A negative duration becomes 0, which Locate treats as already at its end.
TweenHandle TweenManager::CreateValue(int size, const Values& from, const Values& to, double duration,
                                      std::function<void(const float*)> apply,
                                      std::function<void(float*)> capture) {
  TweenHandle handle = 0;
  Tween& tween = NewTween(Kind::Value, handle);
  tween.size = size;
  tween.from = from;
  tween.to = to;
  tween.current = from;
  tween.duration = std::max(0.0, duration);
  tween.apply = std::move(apply);
  tween.capture = std::move(capture);
  return handle;
}

SequenceRef TweenManager::Sequence() {
  TweenHandle handle = 0;
  NewTween(Kind::Sequence, handle);
  return SequenceRef(*this, handle);
}

TweenManager::Tween* TweenManager::Find(TweenHandle handle) {
  return const_cast<Tween*>(std::as_const(*this).Find(handle));
}

const TweenManager::Tween* TweenManager::Find(TweenHandle handle) const {
  if (handle == 0) return nullptr;
  // Computed in 64 bits so that a lower half of 0 wraps to a huge index and fails the range check
  // below.
  std::uint64_t index = (handle & 0xffffffffu) - 1;
  auto generation = static_cast<std::uint32_t>(handle >> 32);
  if (index >= _slotCount) return nullptr;
  const Tween& tween = Slot(static_cast<std::uint32_t>(index));
  if (tween.generation != generation || tween.state == State::Free) return nullptr;
  return &tween;
}

// Guards sequence building. Elements are sorted at the start and then walked by reference while
// callbacks run, so the list must not grow after that.
TweenManager::Tween* TweenManager::FindUnstarted(TweenHandle handle) {
  Tween* tween = Find(handle);
  if (!tween || tween->state != State::Alive || tween->started) return nullptr;
  return tween;
}

bool TweenManager::IsRunning(TweenHandle handle) const {
  const Tween* tween = Find(handle);
  return tween && tween->state == State::Alive;
}

std::size_t TweenManager::RunningCount() const {
  std::size_t count = 0;
  for (TweenHandle handle : _active) {
    const Tween* tween = Find(handle);
    // _active can still hold ended tweens and new sequence members until the next Step clears them
    // out, so both are filtered here.
    if (tween && tween->state == State::Alive && tween->parent == 0) ++count;
  }
  return count;
}

std::optional<double> TweenManager::TimeUntilNextChange() const {
  std::optional<double> soonest;
  for (TweenHandle handle : _active) {
    const Tween* tween = Find(handle);
    if (!tween || tween->state != State::Alive || tween->parent != 0) continue;
    // A tween with a 2 s delay and 0.5 s elapsed reports 1.5; a started one reports 0 and so wins
    // the minimum.
    double wait = tween->started ? 0.0 : std::max(0.0, tween->delay - tween->elapsed);
    if (!soonest || wait < *soonest) soonest = wait;
  }
  return soonest;
}

// ---- settings ----

void TweenManager::SetDelay(TweenHandle handle, double seconds) {
  if (Tween* tween = Find(handle); tween && tween->state == State::Alive) tween->delay = std::max(0.0, seconds);
}

void TweenManager::SetLoops(TweenHandle handle, int count, LoopType type) {
  Tween* tween = Find(handle);
  if (!tween || tween->state != State::Alive) return;
  // Any negative count becomes -1 (endless) and 0 becomes 1, so loops is never 0.
  int loops = count < 0 ? -1 : std::max(1, count);
  assert(!(loops < 0 && tween->parent != 0) && "a tween inside a sequence cannot loop forever");
  if (loops < 0 && tween->parent != 0) return;
  tween->loops = loops;
  tween->loopType = type;
}

void TweenManager::SetEase(TweenHandle handle, Ease ease) {
  if (Tween* tween = Find(handle); tween && tween->state == State::Alive) {
    tween->ease = ease;
    // ApplyValue prefers a curve over the named ease, so an old curve has to go for the new ease
    // to take effect.
    tween->curve = nullptr;
  }
}

void TweenManager::SetEase(TweenHandle handle, std::function<float(float)> curve) {
  if (Tween* tween = Find(handle); tween && tween->state == State::Alive) tween->curve = std::move(curve);
}

void TweenManager::SetOnUpdate(TweenHandle handle, std::function<void()> fn) {
  if (Tween* tween = Find(handle); tween && tween->state == State::Alive) tween->onUpdate = std::move(fn);
}

void TweenManager::SetOnComplete(TweenHandle handle, std::function<void()> fn) {
  if (Tween* tween = Find(handle); tween && tween->state == State::Alive) tween->onComplete = std::move(fn);
}

void TweenManager::SetOwner(TweenHandle handle, const void* owner) {
  if (Tween* tween = Find(handle); tween && tween->state == State::Alive) tween->owner = owner;
}

// ---- sequence building ----

double TweenManager::Span(const Tween& tween) {
  // Time taken on a parent timeline: a 0.5 s delay and three cycles of 1 s span 3.5 s.
  return tween.delay + tween.duration * std::max(1, tween.loops);
}

// Places a tween on the sequence's timeline and makes the sequence its parent, after which Step no
// longer moves it directly. The span is measured here once, so later changes to the member's delay
// or loops do not alter its place.
void TweenManager::Insert(TweenHandle sequence, double atSeconds, TweenHandle tween) {
  Tween* seq = FindUnstarted(sequence);
  Tween* member = FindUnstarted(tween);
  assert(seq && seq->kind == Kind::Sequence && "insert into a sequence that has not started");
  assert(member && member != seq && member->parent == 0 && "insert a tween that is new and free");
  assert(member && member->loops > 0 && "a tween inside a sequence cannot loop forever");
  // Repeats the asserted conditions because asserts vanish when NDEBUG is defined; a bad insert is
  // then ignored.
  if (!seq || seq->kind != Kind::Sequence || !member || member == seq || member->parent != 0 ||
      member->loops < 0)
    return;
  // Climbs from the sequence through its parents. If B already sits in A, inserting A into B meets
  // A on the way up and is refused.
  for (TweenHandle up = seq->parent; up != 0;) {
    assert(up != tween && "a sequence cannot contain itself");
    if (up == tween) return;
    const Tween* parent = Find(up);
    up = parent ? parent->parent : 0;
  }
  double at = std::max(0.0, atSeconds);
  double span = Span(*member);
  member->parent = sequence;
  seq->elements.push_back(Element{at, span, tween, {}, false});
  seq->lastStart = at;
  // The timeline grows only when the member ends past it: with a length of 3, a 1 s member at 1
  // leaves it at 3, and one at 2.5 makes it 3.5.
  seq->duration = std::max(seq->duration, at + span);
}

void TweenManager::Append(TweenHandle sequence, TweenHandle tween) {
  Tween* seq = Find(sequence);
  Insert(sequence, seq ? seq->duration : 0.0, tween);
}

void TweenManager::Join(TweenHandle sequence, TweenHandle tween) {
  Tween* seq = Find(sequence);
  Insert(sequence, seq ? seq->lastStart : 0.0, tween);
}

void TweenManager::AppendInterval(TweenHandle sequence, double seconds) {
  Tween* seq = FindUnstarted(sequence);
  assert(seq && seq->kind == Kind::Sequence && "append to a sequence that has not started");
  if (!seq || seq->kind != Kind::Sequence) return;
  // lastStart stays put, so a Join after an interval still lines up with the element added before
  // the pause.
  seq->duration += std::max(0.0, seconds);
}

void TweenManager::AppendCallback(TweenHandle sequence, std::function<void()> fn) {
  Tween* seq = Find(sequence);
  InsertCallback(sequence, seq ? seq->duration : 0.0, std::move(fn));
}

void TweenManager::InsertCallback(TweenHandle sequence, double atSeconds, std::function<void()> fn) {
  Tween* seq = FindUnstarted(sequence);
  assert(seq && seq->kind == Kind::Sequence && "insert into a sequence that has not started");
  if (!seq || seq->kind != Kind::Sequence) return;
  double at = std::max(0.0, atSeconds);
  seq->elements.push_back(Element{at, 0.0, 0, std::move(fn), false});
  // A callback counts as the last element too, so a following Join starts at the callback's time.
  seq->lastStart = at;
  seq->duration = std::max(seq->duration, at);
}

// ---- running ----

TweenManager::Playhead TweenManager::Locate(const Tween& tween, double active, bool finish) {
  // Turns time since the delay into a cycle, a position within it and whether the tween is over.
  // At the end the position is exactly cycleLength, so the last value written is exact even if the
  // step overshot.
  double cycleLength = tween.duration;
  active = std::max(0.0, active);
  // Nothing to play: it is over at once, on the end value of its last cycle.
  if (cycleLength <= 0.0) return {std::max(0, tween.loops - 1), 0.0, true};
  if (tween.loops > 0) {
    double total = cycleLength * tween.loops;
    if (finish || active >= total - kTimeEpsilon) return {tween.loops - 1, cycleLength, true};
  } else if (finish) {
    // An endless tween has no last cycle, so finishing it means the end of the cycle it is in.
    return {static_cast<std::int64_t>(std::floor(active / cycleLength)), cycleLength, true};
  }
  if (active < cycleLength) return {0, active, false};  // the usual case: no division
  // With 2 s cycles and 5 s active, floor(2.5) gives cycle 2 at position 1. The clamp below
  // absorbs rounding at the cycle edges.
  auto cycle = static_cast<std::int64_t>(std::floor(active / cycleLength));
  double position = std::clamp(active - static_cast<double>(cycle) * cycleLength, 0.0, cycleLength);
  return {cycle, position, false};
}

// Starts the tween if its delay is over, then places and applies the playhead. A true result does
// not mean the tween is still alive, as a callback may have killed it, so callers check the state
// as well.
bool TweenManager::Advance(Tween& tween, double elapsed, bool finish) {
  double active = elapsed - tween.delay;
  if (!finish) tween.elapsed = elapsed;
  if (!tween.started) {
    if (active < -kTimeEpsilon && !finish) return false;
    // Stays set when a sequence rewinds this tween, so the start value is captured once and
    // replays begin from the same value.
    tween.started = true;
    if (tween.kind == Kind::Value && tween.capture) {
      tween.capture(tween.from.data());
      // The getter is outside code and may kill this tween; nothing may be written after that.
      if (tween.state != State::Alive) return false;
    }
    if (tween.kind == Kind::Sequence) {
      // A stable sort keeps elements with equal start times in the order they were added.
      std::stable_sort(tween.elements.begin(), tween.elements.end(),
                       [](const Element& a, const Element& b) { return a.start < b.start; });
      for (Element& e : tween.elements) e.done = false;
      tween.cycle = 0;
      tween.position = 0.0;
    }
  }
  Playhead at = Locate(tween, active, finish);
  if (tween.kind == Kind::Value)
    ApplyValue(tween, at);
  else
    AdvanceSequence(tween, at);
  return at.done;
}

void TweenManager::ApplyValue(Tween& tween, const Playhead& at) {
  // Odd yoyo cycles mirror the progress before easing: position 0.25 of a 1 s cycle gives 0.75.
  bool backward = tween.loopType == LoopType::Yoyo && at.cycle % 2 != 0;
  double t = tween.duration > 0.0 ? std::clamp(at.position / tween.duration, 0.0, 1.0) : 1.0;
  double p = backward ? 1.0 - t : t;
  float k = 0.0f;
  if (p >= 1.0)
    k = 1.0f;
  else if (p > 0.0)
    k = tween.curve ? tween.curve(static_cast<float>(p)) : EaseValue(tween.ease, static_cast<float>(p));
  // a * (1 - k) + b * k is exact at both ends, unlike a + (b - a) * k.
  for (int i = 0; i < tween.size; ++i)
    tween.current[i] = tween.from[i] * (1.0f - k) + tween.to[i] * k;
  ++_changeCount;
  tween.apply(tween.current.data());
  // The setter may have killed the tween, in which case its update callback must not run.
  if (tween.state == State::Alive && tween.onUpdate) tween.onUpdate();
}

// Tricky: a sequence's playhead moves cycle by cycle. Forward moves run the members whose start
// has been reached, in timeline order, and fire callbacks and member completions on the way; a
// restart rewinds the members (last first) to their start values; yoyo cycles play the timeline
// backwards, writing values but firing nothing. Any callback may kill the sequence, so its state
// is checked after every member.
void TweenManager::AdvanceSequence(Tween& seq, const Playhead& at) {
  const double length = seq.duration;
  auto forwardCycle = [&](std::int64_t cycle) { return seq.loopType == LoopType::Restart || cycle % 2 == 0; };
  auto timelineAt = [&](std::int64_t cycle, double position) {
    // On an odd yoyo cycle of a 3 s timeline, position 1 is timeline time 2.
    return forwardCycle(cycle) ? position : length - position;
  };

  if (at.cycle < seq.cycle || (at.cycle == seq.cycle && at.position < seq.position)) {
    // Only nested sequences move back: their parent is rewinding or playing a yoyo cycle.
    seq.cycle = at.cycle;
    seq.position = at.position;
    SetTimeline(seq, timelineAt(seq.cycle, seq.position), false);
  } else {
    // Plays skipped cycles out one at a time so a long step loses no callbacks. Going from cycle 0
    // to position 1 of cycle 2 on a 2 s restart loop plays to 2, rewinds, plays to 2, rewinds,
    // then plays to 1.
    while (seq.state == State::Alive) {
      if (seq.cycle == at.cycle) {
        seq.position = at.position;
        SetTimeline(seq, timelineAt(seq.cycle, seq.position), forwardCycle(seq.cycle));
        break;
      }
      SetTimeline(seq, forwardCycle(seq.cycle) ? length : 0.0, forwardCycle(seq.cycle));
      if (seq.state != State::Alive) return;
      ++seq.cycle;
      seq.position = 0.0;
      if (forwardCycle(seq.cycle)) {
        if (seq.loopType == LoopType::Restart) SetTimeline(seq, 0.0, false);
        // Rewinding alone does not rearm a callback at time 0, since 0 is not before its end;
        // clearing every flag lets it fire again.
        for (Element& e : seq.elements) e.done = false;
      }
    }
  }
  if (seq.state == State::Alive && seq.onUpdate) seq.onUpdate();
}

// Brings the elements to a timeline position. Forward runs what has been reached and not yet done;
// backward only rewrites values and clears done flags.
void TweenManager::SetTimeline(Tween& seq, double position, bool forward) {
  std::vector<Element>& elements = seq.elements;  // fixed once the sequence started
  if (forward) {
    for (std::size_t i = 0; i < elements.size() && seq.state == State::Alive; ++i) {
      Element& e = elements[i];
      if (e.done || position < e.start - kTimeEpsilon) continue;
      if (e.tween == 0) {
        // Marked before the call, so if the callback completes this sequence with Kill, the nested
        // pass does not fire it again in this cycle.
        e.done = true;
        if (e.callback) e.callback();
        continue;
      }
      Tween* member = Find(e.tween);
      if (!member || member->state != State::Alive) {
        e.done = true;
        continue;
      }
      // Capped at the span so an overshooting step lands on the end: a member at 1 with span 2
      // gets 2, not 3, when the position is 4.
      bool ended = Advance(*member, std::min(position - e.start, e.span), false);
      if (ended && member->state == State::Alive) {
        // The member is done for this cycle but stays Alive, so a later cycle can rewind and
        // replay it.
        e.done = true;
        if (member->onComplete) member->onComplete();
      }
    }
    return;
  }
  // Last first, so when members animate the same thing the earliest one writes last. With 0 to 1
  // followed by 1 to 2, a rewind writes 1 and then 0.
  for (std::size_t i = elements.size(); i-- > 0 && seq.state == State::Alive;) {
    Element& e = elements[i];
    // Moved back off its end: it runs (or fires) again when the playhead next moves forwards.
    if (position < e.start + e.span - kTimeEpsilon) e.done = false;
    if (e.tween == 0) continue;
    Tween* member = Find(e.tween);
    // A member that has not started has written nothing, so there is nothing to take back.
    if (!member || member->state != State::Alive || !member->started) continue;
    Advance(*member, std::clamp(position - e.start, 0.0, e.span), false);
  }
}

// Negative dt counts as 0. Even a step of 0 starts a tween without a delay and writes its start
// value.
void TweenManager::Step(double dt) {
  assert(_dispatchDepth == 0 && "TweenManager::Step is not re-entrant");
  dt = std::max(0.0, dt);
  ++_dispatchDepth;
  // Tweens made by callbacks during this step are appended beyond `count` and wait for the next.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up by index and handle each time, because callbacks may grow _active or end tweens
    // further along.
    Tween* tween = Find(_active[i]);
    if (!tween || tween->state != State::Alive || tween->parent != 0) continue;
    bool done = Advance(*tween, tween->elapsed + dt, false);
    if (done && tween->state == State::Alive) {
      // Released before the callback, so IsRunning is already false inside it; the raised dispatch
      // depth keeps the slot and its callback intact meanwhile.
      Release(*tween, State::Completed);
      if (tween->onComplete) tween->onComplete();
    }
  }
  --_dispatchDepth;
  std::erase_if(_active, [this](TweenHandle handle) {
    const Tween* tween = Find(handle);
    return !tween || tween->state != State::Alive || tween->parent != 0;
  });
  FlushReleased();
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
  Tween* tween = Find(handle);
  if (!tween || tween->state != State::Alive || tween->completing) return false;
  ++_dispatchDepth;
  if (complete) {
    // Its own update callback runs while it jumps to the end; a kill from there must not recurse.
    tween->completing = true;
    // The finish flag overrides the elapsed time, which then matters only for finding the current
    // cycle of an endless loop.
    Advance(*tween, tween->elapsed, true);
    if (tween->state == State::Alive) {
      // Marked ended before the callback runs, so killing it again from there is a no-op.
      Release(*tween, State::Completed);
      if (tween->onComplete) tween->onComplete();
    }
  } else {
    Release(*tween, State::Killed);
  }
  --_dispatchDepth;
  FlushReleased();
  return true;
}

std::size_t TweenManager::KillAll(const void* owner, bool complete) {
  // Untagged tweens have a null owner, so a null key would otherwise match all of them.
  if (!owner) return 0;
  std::vector<std::pair<std::uint64_t, TweenHandle>> matches;
  for (std::uint32_t i = 0; i < _slotCount; ++i) {
    const Tween& tween = Slot(i);
    if (tween.state == State::Alive && tween.owner == owner)
      matches.emplace_back(tween.serial, MakeHandle(i, tween.generation));
  }
  // Slots are reused, so slot order is not creation order; the serial is. Handles are gathered
  // beforehand because Kill can run callbacks that make or end tweens.
  std::sort(matches.begin(), matches.end());
  std::size_t killed = 0;
  for (const auto& [serial, handle] : matches)
    if (Kill(handle, complete)) ++killed;
  return killed;
}

void TweenManager::Release(Tween& tween, State state) {
  tween.state = state;
  if (tween.kind == Kind::Sequence) {
    for (const Element& e : tween.elements) {
      if (e.tween == 0) continue;
      // Only living members are released, which keeps one that ended earlier from entering
      // _released twice. Nested sequences recurse, and no member callbacks run here.
      if (Tween* member = Find(e.tween); member && member->state == State::Alive) Release(*member, state);
    }
  }
  // The slot (and the callbacks that may be running right now) stays until the dispatch ends.
  _released.push_back(tween.index);
}

void TweenManager::FreeSlot(std::uint32_t index) {
  Tween& tween = Slot(index);
  // The emptied vector goes back into the slot below, so its capacity serves the next sequence.
  std::vector<Element> elements = std::move(tween.elements);
  elements.clear();
  // A new generation makes every old handle to this slot fail in Find; on wrap-around 0 is
  // skipped.
  std::uint32_t generation = tween.generation + 1;
  if (generation == 0) generation = 1;
  tween = Tween{};
  tween.generation = generation;
  tween.elements = std::move(elements);
  // Offered for reuse last, so destructors run by the reset above cannot be handed a slot that is
  // still being cleared.
  _freeSlots.push_back(index);
}

void TweenManager::FlushReleased() {
  // Only the outermost dispatch frees slots; inner kills return here because callers further up
  // still hold references to tweens.
  if (_dispatchDepth > 0) return;
  // Freeing runs the destructors of captured state, which may kill more tweens; those land at the
  // end of the list and are freed by this same loop.
  ++_dispatchDepth;
  for (std::size_t i = 0; i < _released.size(); ++i) FreeSlot(_released[i]);
  _released.clear();
  --_dispatchDepth;
}

}  // namespace cw
