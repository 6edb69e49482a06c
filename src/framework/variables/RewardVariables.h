#pragma once
// Variables holding one reward or a list of rewards, as JSON {"id", "amount"} / {"rewards": [...]}.

#include "framework/Rewards.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

class RewardVariable : public _ReactiveVariable_CustomSerialized<OB_Reward, CustomSerializer_JSON<OB_Reward>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class MultipleRewardsVariable : public _ReactiveVariable_CustomSerialized<OB_Rewards, CustomSerializer_JSON<OB_Rewards>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

}  // namespace cw
