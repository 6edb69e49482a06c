/*
 * Answers each reward animation event with a handful of coin nodes tweened to a target, plus one
 * linear tween per flight that drives the grant's progress and end actions. _flights pairs that
 * tween with the coins' parent node, so several grants can fly at once and switching the component
 * off can complete the open ones.
 */
#include "economy/UI_CoinsFlight.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/NodeTweens.h"
#include "engine/ui/Image.h"

namespace cw {

void UI_CoinsFlight::OnEnable() { _links.animationEvent.Subscribe(this, &UI_CoinsFlight::Fly); }

void UI_CoinsFlight::OnDisable() {
  _links.animationEvent.Unsubscribe(this, &UI_CoinsFlight::Fly);
  FinishAll();
}

void UI_CoinsFlight::OnDestroy() {
  _destroying = true;
  FinishAll();
}

PointF UI_CoinsFlight::TargetPosition() const {
  // The mid-screen node comes first, then the counter findTarget reports, then the fixed target;
  // the choice is made once, at launch.
  if (_links.midScreenTarget && _links.animateMidScreen && _links.animateMidScreen->Value())
    return _links.midScreenTarget->WorldPosition();
  if (_links.findTarget)
    if (Node* shown = _links.findTarget()) return shown->WorldPosition();
  return _links.target.WorldPosition();
}

void UI_CoinsFlight::Fly(PointF start, std::function<void()> end, std::function<void(float)> progress) {
  Node& coins = GetNode().CreateChild("CoinFlight");
  const PointF target = TargetPosition();
  for (int i = 0; i < kCoins; ++i) {
    Node& coin = coins.CreateChild("Coin" + std::to_string(i));
    coin.SetPivot({0.5f, 0.5f});
    coin.SetSize({36.0f, 36.0f});
    coin.AddComponent<Image>(std::string("coins"));
    coin.KillTweensOnDestroy(_links.tweens);
    coin.SetWorldPosition(start);
    coin.SetLocalScale(0.0f);
    // Coins start 0.06 s apart but land together at 0.8 s: the last waits 0.3 s, moves from 0.4 s
    // and travels for 0.4 s.
    const double delay = kCoinStagger * i;
    ScaleTo(_links.tweens, coin, 1.0f, 0.15).SetDelay(delay);
    MoveToWorld(_links.tweens, coin, target, kFlightSeconds - delay - 0.1).SetDelay(delay + 0.1).SetEase(Ease::InQuad);
  }
  // The counter counts up as the coins arrive; the end action is the grant's only credit.
  auto progressFn = std::make_shared<std::function<void(float)>>(std::move(progress));
  Node* coinsNode = &coins;
  TweenHandle handle = _links.tweens.FromTo(0.0f, 1.0f, kFlightSeconds, [progressFn](float t) {
                                        if (*progressFn) (*progressFn)(t);
                                      })
                           .SetEase(Ease::Linear)
                           .OnComplete([this, coinsNode, end = std::move(end)] {
                             // The entry goes before end runs, so an end action meets no finished
                             // flight in the list.
                             std::erase_if(_flights, [&](const Flight& f) { return f.coins == coinsNode; });
                             if (end) end();
                             // While the node itself goes, its children go with it.
                             if (!_destroying) GetNode().DestroyChild(*coinsNode);
                           });
  _flights.push_back({handle, coinsNode});
}

void UI_CoinsFlight::FinishAll() {
  // Completing a flight runs its progress to 1 and its end action.
  std::vector<Flight> flights = _flights;
  // Walks a copy, because each completion erases its own entry from _flights.
  for (const Flight& flight : flights) _links.tweens.Kill(flight.progress, true);
  _flights.clear();
}

}  // namespace cw
