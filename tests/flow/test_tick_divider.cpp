// Tick dividers: which heartbeat ticks fire.
#include <gtest/gtest.h>

#include <vector>

#include "flow/tick_divider.h"

namespace tavimo {
namespace {

class CountingDivider final : public usertime {
public:
    std::vector<int> fired;
    int ticks = 0;
    void TickAndLog()
    {
        ++ticks;
        Tick();
    }

protected:
    void Fire() override { fired.push_back(ticks); }
};

TEST(TickDivider, InitRoundsSecondsToTicksTiesToEven)
{
    const std::pair<double, int> table[] = {{0.2, 2}, {65, 650}, {0.25, 2}, {0.35, 4}, {0.05, 0}, {0.15, 2}, {0.45, 4}, {0.65, 6}};
    for (auto [seconds, period] : table) {
        CountingDivider d;
        d.Init(seconds);
        EXPECT_EQ(d.period, period) << seconds;
    }
}

TEST(TickDivider, FiresOnEveryPeriodPlusOneTick)
{
    CountingDivider step;
    step.Init(0.2);
    for (int i = 0; i < 9; ++i)
        step.TickAndLog();
    EXPECT_EQ(step.fired, (std::vector<int>{3, 6, 9}));

    CountingDivider music;
    music.Init(65);
    for (int i = 0; i < 1302; ++i)
        music.TickAndLog();
    EXPECT_EQ(music.fired, (std::vector<int>{651, 1302}));
}

TEST(TickDivider, InitResetsARunningCount)
{
    CountingDivider d;
    d.Init(0.2);
    d.TickAndLog();
    d.TickAndLog();
    d.Init(0.2);
    EXPECT_EQ(d.count, 0);
    d.TickAndLog();
    d.TickAndLog();
    EXPECT_TRUE(d.fired.empty());
    d.TickAndLog();
    EXPECT_EQ(d.fired, (std::vector<int>{5}));
}

}  // namespace
}  // namespace tavimo
