/*
 * Puts a real RewardsHandler between resources and recorded events. A coin animation is stored
 * instead of played, so its reward stays in flight until the test calls the stored end. Saves and
 * awarded days go into one log, which keeps their relative order.
 */
#pragma once
// The rewards handler on a small world: a coin and a unit resource, a coin animation the test
// drives by hand, fake ads and purchase services, a UI system and the running-processes registry.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EconomyFakes.h"
#include "economy/RewardsHandler.h"
#include "engine/core/FrameScheduler.h"
#include "framework/ui/UISystem.h"
#include "support/TestSupport.h"

namespace cw::test {

// The last counter animation raised: its start, and its actions.
struct CapturedAnimation {
  PointF start;
  // Calling this lands the reward: the handler then credits the coins.
  std::function<void()> end;
  std::function<void(float)> progress;
};

struct RewardsFixture {
  // Passing false links no temporary counter, for the case where coins have nothing to count up
  // on. The units have no animation event in either case, so their rewards are credited at once.
  explicit RewardsFixture(bool coinsTempVariable = true)
      : coins(scheduler, Resource::Config{.key = "coins", .defaultValue = 100}, "coins"),
        units(scheduler, Resource::Config{.key = "see_wrong_units"}, "see_wrong"),
        rewardAmount(scheduler, IntVariable::Config{.key = "reward_amount"}),
        coinsTemp(scheduler, IntVariable::Config{.key = "coins_temp"}),
        noAdsBought(scheduler, BoolVariable::Config{.key = "no_ads_bought"}),
        midScreen(scheduler, BoolVariable::Config{.key = "mid_screen"}),
        handler(RewardsHandler::Links{
            {ResourcesData{{"coins", &coins}, &coinsAnimation, &rewardAmount, coinsTempVariable ? &coinsTemp : nullptr},
             ResourcesData{{"see_wrong", &units}}},
            purchases,
            noAdsBought,
            midScreen,
            daysAwarded,
            systemsUp,
            [this] {
              // Logged before the result is known, so a save that fails through saveWorks still
              // appears.
              log.push_back("save");
              return saveWorks;
            },
            PointF{270.0f, 480.0f}}) {
    // Appended in the order raised, so several flights can be ended separately.
    coinsAnimation.Subscribe(this, [this](PointF start, std::function<void()> end, std::function<void(float)> progress) {
      animations.push_back({start, std::move(end), std::move(progress)});
    });
    daysAwarded.Subscribe(this, [this](int days) { log.push_back("days " + std::to_string(days)); });
    ui.Initialize();
    handler.Attach(ui, processes, {&game});
  }
  // Detaches while the UI system, the processes and the events are still alive.
  ~RewardsFixture() { handler.Detach(); }

  FrameScheduler scheduler;
  Resource coins;
  Resource units;
  IntVariable rewardAmount;
  IntVariable coinsTemp;
  BoolVariable noAdsBought;
  BoolVariable midScreen;
  RewardAnimationEvent coinsAnimation;
  RewardBoxAnimationEvent rewardBoxEvent;
  IntEvent daysAwarded;
  SimpleEvent systemsUp;
  FakePurchaseService purchases;
  UISystem ui{scheduler};
  UIState home{"Main", ui};
  UIState game{"Game", ui};
  ProcessesVariable processes;
  std::vector<CapturedAnimation> animations;
  std::vector<std::string> log;
  bool saveWorks = true;
  // Last, so it is built after everything it links to, including the log its save callback writes,
  // and destroyed first.
  RewardsHandler handler;
};

}  // namespace cw::test
