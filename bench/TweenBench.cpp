// Per-frame cost of the tween manager with many tweens running (a board full of animated tiles
// is a few hundred).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Tween.h"

namespace {

// A fixed step of about 16.7 ms, so how far the tweens advance per iteration doesn't depend on how
// fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

void BM_StepFloatTweens(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  cw::TweenManager tweens;
  std::vector<float> values(count);
  // Durations are staggered, from 0.5 s for the first to 1.499 s for the last of 1000, so the
  // turning points spread over many steps. Endless loops keep the number of running tweens
  // constant while timing.
  for (std::size_t i = 0; i < count; ++i) {
    tweens.FromTo(0.0f, 1.0f, 0.5 + 0.001 * static_cast<double>(i), [&values, i](float v) { values[i] = v; })
        .SetEase(cw::Ease::OutBack)
        .SetLoops(-1, cw::LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.Step(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  // Counts one item per tween per step, so the reported rate is per tween, not per frame.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_StepFloatTweens)->Arg(1000);

void BM_StepVec2Tweens(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  cw::TweenManager tweens;
  std::vector<Vec2> values(count);
  // These share one duration, so they all restart together, about every 24 steps (0.4 s at 60
  // steps a second).
  for (std::size_t i = 0; i < count; ++i) {
    tweens.FromTo(Vec2{0, 0}, Vec2{100, 50}, 0.4, [&values, i](Vec2 v) { values[i] = v; })
        .SetEase(cw::Ease::InOutSine)
        .SetLoops(-1, cw::LoopType::Restart);
  }
  for (auto _ : state) {
    tweens.Step(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_StepVec2Tweens)->Arg(1000);

// 100 endless sequences of 10 members each: flips with a callback in the middle.
void BM_StepSequences(benchmark::State& state) {
  cw::TweenManager tweens;
  std::vector<float> values(1000);
  int callbacks = 0;
  for (std::size_t s = 0; s < 100; ++s) {
    cw::SequenceRef seq = tweens.Sequence();
    for (std::size_t m = 0; m < 10; ++m) {
      // Gives every member its own slot: sequence 3, member 4 writes values[34].
      std::size_t i = s * 10 + m;
      seq.Append(tweens.FromTo(0.0f, 90.0f, 0.2, [&values, i](float v) { values[i] = v; }));
      // Sits after the fifth flip, 1 s into a pass of 10 x 0.2 = 2 s.
      if (m == 4) seq.AppendCallback([&callbacks] { ++callbacks; });
    }
    seq.SetLoops(-1);
  }
  for (auto _ : state) {
    tweens.Step(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  benchmark::DoNotOptimize(callbacks);
  // Counts all 1000 members, although appended members play one after another and about 100 are
  // running in a step.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StepSequences);

// Tweens that end and are replaced every frame: the cost of making and finishing them.
void BM_ShortLivedTweens(benchmark::State& state) {
  cw::TweenManager tweens;
  float sink = 0.0f;
  for (auto _ : state) {
    // Zero duration lets the single Step below finish the whole batch, so tweens don't pile up
    // between iterations.
    for (int i = 0; i < 100; ++i) tweens.FromTo(0.0f, 1.0f, 0.0, [&sink](float v) { sink += v; });
    tweens.Step(kFrame);
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ShortLivedTweens);

}  // namespace
