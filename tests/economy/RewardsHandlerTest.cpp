#include "economy/RewardsHandler.h"

#include <gtest/gtest.h>

#include "EconomyFakes.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

TEST(RewardsHandlerTest, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace cw
