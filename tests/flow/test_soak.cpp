// A long seeded soak: random clicks and ticks over many games, checking the board's invariants.
#include <gtest/gtest.h>

#include "support/soak.h"

namespace tavimo {
namespace {

// Bounded here; bench/soak runs as many steps as asked.
TEST(Soak, RandomClicksAndTicksKeepTheBoardSound)
{
    testing::Soak soak(12345);
    for (int action = 0; action < 60000; ++action) {
        const std::string broken = soak.Step();
        ASSERT_EQ(broken, "") << "action " << action;
    }
    EXPECT_GT(soak.games, 5) << "the soak should see several games end";
}

}  // namespace
}  // namespace tavimo
