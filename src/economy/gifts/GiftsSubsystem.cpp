/*
 * Assembles the daily gifts: creates their variables in the game's registry, settles on a random
 * generator and links both to the handler.
 */
#include "economy/gifts/GiftsSubsystem.h"

#include <random>

namespace cw {

namespace {

std::unique_ptr<IRandom> DeviceSeeded() {
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
  return std::make_unique<StdRandom>(seed);
}

}  // namespace

std::unique_ptr<GiftsSubsystem> GiftsSubsystem::Install(GameContext& context, std::unique_ptr<IRandom> random) {
  return std::make_unique<GiftsSubsystem>(context, std::move(random));
}

// The initialisers run in the header's declaration order: dailyGifts comes last because it refers
// to vars and dereferences random, which the device-seeded fallback keeps from being null.
GiftsSubsystem::GiftsSubsystem(GameContext& context, std::unique_ptr<IRandom> givenRandom)
    : vars{context.variables},
      random(givenRandom ? std::move(givenRandom) : DeviceSeeded()),
      dailyGifts(DailyGiftsHandler::Links{vars.dailyRewardsConfig, vars.dailyRewardsToday, vars.dailyRewardsOpenedToday,
                                          vars.lastDailyRewardDate, context.events.onMainSystemsInitialized, *random,
                                          nullptr}) {}

}  // namespace cw
