// The status bar's third panel: its one rule, as shown and as read out, and as the road out carries it.
#include <gtest/gtest.h>

#include "flow/play.h"
#include "flow/third_panel.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

TEST(ThirdPanel, ThePauseThenNoSwapLeftThenTheBestTimeThenHowToStart)
{
    struct Case {
        const char* what;
        bool paused, stuck;
        std::optional<int> best;
        bool gameMade;
        const char* shown;
        const char* spoken;
    };
    const Case cases[] = {
        {"before the first game", false, false, std::nullopt, false, "按 F2 或点“开始”", "按 F2 或点开始"},
        {"a record before the first game", false, false, 42, false, "最佳: 42s", "最佳 42 秒"},
        {"in play without a record", false, false, std::nullopt, true, "", ""},
        {"in play with a record", false, false, 42, true, "最佳: 42s", "最佳 42 秒"},
        {"stuck", false, true, 42, true, "死局！请按开始！", "死局，没有可以交换的了，请按 F2 开始"},
        {"paused, stuck or not", true, true, 42, true, "游戏暂停", ""},
        {"paused", true, false, std::nullopt, true, "游戏暂停", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThirdPanel(c.paused, c.stuck, c.best, c.gameMade, {"F2", "开始"}), (PanelText{c.shown, c.spoken})) << c.what;
}

// The key and the button are the ones the window names, in both forms of the prompt.
TEST(ThirdPanel, TheStartKeyAndButtonAreTheOnesNamed)
{
    const StartWays other{"F3", "新局"};
    EXPECT_EQ(StartPrompt(other, TextForm::Shown), "按 F3 或点“新局”");
    EXPECT_EQ(StartPrompt(other, TextForm::Spoken), "按 F3 或点新局");
    EXPECT_EQ(ThirdPanel(false, true, std::nullopt, true, other), (PanelText{"死局！请按新局！", "死局，没有可以交换的了，请按 F3 开始"}));
}

// What the window is handed: the panel follows the game and the best time it was told.
TEST(ThirdPanel, TheRoadOutCarriesItWithTheGame)
{
    ResetProgram();
    NameStartWays({"F2", "开始"});
    EXPECT_EQ(PlayShown().thirdPanel.shown, "按 F2 或点“开始”");
    Program.SeedOverride = 5;
    TellBestTime(30);
    StartPlay();
    EXPECT_EQ(PlayShown().thirdPanel, (PanelText{"最佳: 30s", "最佳 30 秒"}));
    TogglePause();
    EXPECT_EQ(PlayShown().thirdPanel.shown, "游戏暂停");
    TogglePause();
    TellBestTime(std::nullopt);
    EXPECT_EQ(PlayShown().thirdPanel.shown, "");
    ResetProgram();
}

}  // namespace
}  // namespace tavimo
