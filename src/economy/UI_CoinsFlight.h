#pragma once
// Coins flying into the counter: the listener of a resource's reward animation. For each grant it
// throws a few coins from the grant's start position to the counter (or to the middle of the
// screen while the mid-screen flag is on), calls the grant's progress action with rising values
// up to 1 as they land and then its end action once. A flight cut short (the component switched
// off or destroyed) ends at once, so no grant is left uncredited.
//
// Owned by its node; the coins are drawn below it. The tweens, the event, the target nodes and
// the flag outlive it.

#include <functional>
#include <vector>

#include "economy/EconomyEvents.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class UI_CoinsFlight : public Component {
 public:
  static constexpr double kFlightSeconds = 0.8;
  static constexpr int kCoins = 6;
  static constexpr double kCoinStagger = 0.06;

  struct Links {
    TweenManager& tweens;
    RewardAnimationEvent& animationEvent;
    // Where the coins land: the counter.
    Node& target;
    // Where they land while `animateMidScreen` is on; none keeps the counter.
    Node* midScreenTarget = nullptr;
    const BoolVariable* animateMidScreen = nullptr;
    // The counter on screen now, when the counter moves between screens; none keeps `target`.
    std::function<Node*()> findTarget;
  };

  explicit UI_CoinsFlight(Links links) : _links(links) {}

  [[nodiscard]] std::size_t FlightsInFlight() const { return _flights.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Flight {
    TweenHandle progress = 0;
    Node* coins = nullptr;
  };

  void Fly(PointF start, std::function<void()> end, std::function<void(float)> progress);
  void FinishAll();
  [[nodiscard]] PointF TargetPosition() const;

  Links _links;
  std::vector<Flight> _flights;
  bool _destroying = false;
};

}  // namespace cw
