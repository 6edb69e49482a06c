/*
 * Plays particle bursts under manually stepped time and checks their count, their frame routine
 * and the pixels they leave. Time moves only through Step(), so lifetimes and pictures do not
 * depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/ui/ParticleBurst.h"

namespace cw {
namespace {

class ParticleBurstTest : public test::DrawingFixture {
 protected:
  // Both clocks advance by the same amount, one frame at 60 per second by default.
  void Step(double dt = 1.0 / 60.0) {
    scheduler.Step(dt);
    tweens.Step(dt);
  }
};

TEST_F(ParticleBurstTest, ABurstFliesFadesAndDiesOut) {
  Node& node = Place(Root(), "Sparkle", {100, 100, 0, 0});
  ParticleSettings settings;
  settings.count = 12;
  settings.lifetimeMin = 0.4f;
  settings.lifetimeMax = 0.6f;
  settings.colorStart = Color::White();
  ParticleBurst& burst = node.AddComponent<ParticleBurst>(settings);
  int finished = 0;
  burst.onFinished.Subscribe(&finished, [&] { ++finished; });

  burst.Play();
  EXPECT_EQ(burst.AliveCount(), 12u);
  Step();
  Step();
  EXPECT_GT(test::CountDiffering(Draw(), Color::Black(), {0, 0, 200, 200}), 12) << "drawn around the node";
  const std::size_t routines = scheduler.RunningCount();
  // One routine drives the whole burst, not one per particle.
  EXPECT_EQ(routines, 1u);

  // With the two steps above this makes 42 frames, or 0.7 s, which is past the longest lifetime of
  // 0.6 s.
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(burst.AliveCount(), 0u);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(scheduler.RunningCount(), 0u) << "no frame routine once every particle is gone";
  EXPECT_EQ(test::CountDiffering(Draw(), Color::Black(), {0, 0, 200, 200}), 0);
}

TEST_F(ParticleBurstTest, TheSameSeedThrowsTheSameBurst) {
  ParticleSettings settings;
  settings.seed = 42;
  ParticleBurst& a = Place(Root(), "A", {50, 100, 0, 0}).AddComponent<ParticleBurst>(settings);
  ParticleBurst& b = Place(Root(), "B", {150, 100, 0, 0}).AddComponent<ParticleBurst>(settings);
  a.Play();
  Step();
  Step();
  const PixelImage first = Draw();
  // Removes A's particles, so that the second picture holds only B's.
  a.Clear();
  b.Play();
  Step();
  Step();
  const PixelImage second = Draw();
  // B's picture is A's, moved 100 to the right.
  int compared = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ(first.At(x, y), second.At(x + 100, y)) << x << "," << y;
      // Counting the lit pixels keeps two entirely black pictures from passing as equal.
      if (first.At(x, y) != Color::Black()) ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

TEST_F(ParticleBurstTest, SwitchingTheNodeOffClearsTheBurst) {
  Node& node = Place(Root(), "Sparkle", {100, 100, 0, 0});
  ParticleBurst& burst = node.AddComponent<ParticleBurst>();
  burst.Play();
  node.SetActive(false);
  // No step runs in between, so the clearing has to happen in SetActive itself.
  EXPECT_EQ(burst.AliveCount(), 0u);
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

}  // namespace
}  // namespace cw
