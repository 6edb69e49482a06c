#pragma once
// Starting a game instance in tests: start-up reads files and the content catalogue on worker
// threads, so this steps frames and waits in real time too, for at most ten seconds.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/GameCore.h"

namespace cw::test {

inline void StartUntilReady(GameCore& game) {
  game.Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!game.SystemsReady() && std::chrono::steady_clock::now() < deadline) {
    game.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(game.SystemsReady());
}

}  // namespace cw::test
