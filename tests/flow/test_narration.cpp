// What is said of play: the narration of the road out's values, as a screen reader would be told it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_outlet.h"
#include "flow/narration.h"
#include "flow/play.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::NoLinesWith;
using testing::SetRows;

// No line anywhere; (5,1) holds a 3 (狗) that completes column 4 when swapped to (5,4).
const BoardRows kSwapBoard = NoLinesWith({{5, "36565656"}, {6, "65636565"}, {7, "56535656"}});

// A full board with no swap that lines up three.
constexpr BoardRows kStuck = {"12312312", "45645645", "23123123", "56456456",
                              "31231231", "64564564", "12312312", "45645645"};

class Narrated : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Outlet.onShowPlay = [this](const PlayOut& out) {
            ++values;
            narration.Hear(out, [this](const Notice& notice) { said.push_back(notice); });
        };
        NameStartKey("F2");
        Program.SeedOverride = 5;
        StartPlay();
        Rest(kSwapBoard);
        said.clear();
    }
    void TearDown() override
    {
        Outlet.DetachAll();
        ResetProgram();
    }

    static void Rest(const BoardRows& rows)
    {
        SetRows(*Program.Board, rows);
        Program.Board->ready = true;
        Program.Board->selRow = 0;
    }
    static void Step()
    {
        const int steps = Program.StepCount;
        while (Program.StepCount == steps)
            Tick();
    }
    // What was said since the last call, texts only.
    std::vector<std::string> Said()
    {
        std::vector<std::string> texts;
        for (const Notice& notice : said)
            texts.push_back(notice.text);
        said.clear();
        return texts;
    }
    using Texts = std::vector<std::string>;

    Narration narration;
    std::vector<Notice> said;
    int values = 0;
};

TEST_F(Narrated, EveryInputAndTickHandsOutOneValue)
{
    const int before = values;
    PressCell(5, 1);
    MoveCursor(0, 1);
    Tick();
    ShowHint();
    TogglePause();
    TogglePause(); // resumes: one value though it nests
    ReleaseDrag({5, 1}, Cell{6, 2});
    EXPECT_EQ(values - before, 7);
}

TEST_F(Narrated, AGameStartSaysWhereTheCursorIsAtOnce)
{
    StartPlay();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].kind, NoticeKind::GameStart);
    EXPECT_TRUE(said[0].now) << "before the board takes the focus";
    EXPECT_EQ(said[0].text.rfind("新游戏，光标在 ", 0), 0u) << said[0].text;
    EXPECT_TRUE(said[0].text.ends_with("，第1行第1列")) << said[0].text;
}

TEST_F(Narrated, APressSaysOnlyWhatTheReaderCannot)
{
    PressCell(5, 1);
    EXPECT_EQ(Said(), Texts{}) << "a selection: the reader says 已选中 itself";
    PressCell(5, 2);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], (Notice{"不能交换，没有连成三个", NoticeKind::Move}));
    said.clear();
    PressCell(5, 2); // the selected cell itself
    PressCell(6, 1); // off its lines: selects
    EXPECT_EQ(Said(), Texts{});
}

// A swap is said at the board's next step, then the move's outcome once the board rests: what it
// cleared, the progress, and the cursor's cell when its animal changed meanwhile.
TEST_F(Narrated, ASwapIsSaidAtTheNextStepAndTheMoveAtRest)
{
    for (int i = 0; i < 4; ++i)
        MoveCursor(+1, 0); // shows it, then to (4, 1)
    MoveCursor(+1, 0);     // (5, 1)
    CursorAct();
    MoveCursor(0, +1);
    MoveCursor(0, +1);
    MoveCursor(0, +1); // (5, 4)
    EXPECT_EQ(CursorAct(), Press::Swapped);
    EXPECT_EQ(Said(), Texts{}) << "not before the next step";
    CursorAct();
    EXPECT_EQ(Said(), Texts{"棋子还在落下"});
    ShowHint();
    EXPECT_EQ(Said(), Texts{"棋子还在落下，停下后再按 H 提示"});
    Step();
    EXPECT_EQ(Said(), Texts{"交换"});
    while (!Program.Board->ready)
        Tick();
    const Texts atRest = Said();
    ASSERT_EQ(atRest.size(), 1u);
    EXPECT_EQ(said.size(), 0u);
    // Column 4's three dogs, and whatever the refill lined up after them; the cursor sat on the
    // cleared (5, 4), which holds an animal again.
    EXPECT_EQ(atRest[0].rfind("消除 ", 0), 0u) << atRest[0];
    EXPECT_NE(atRest[0].find("只狗"), std::string::npos) << atRest[0];
    EXPECT_NE(atRest[0].find("，进度百分之"), std::string::npos) << atRest[0];
    EXPECT_NE(atRest[0].find("，棋盘已停，光标处 "), std::string::npos) << atRest[0];
    EXPECT_TRUE(atRest[0].ends_with("，第5行第4列")) << atRest[0];
}

TEST_F(Narrated, AtRestTheClearingsOfTheWholeMoveAreCountedOnce)
{
    PressCell(5, 1);
    PressCell(5, 4);
    while (!Program.Board->ready)
        Tick();
    Said();
    // The next move starts its count afresh.
    Rest(kSwapBoard);
    Program.Progress = 7;
    PressCell(5, 1);
    PressCell(5, 4);
    // The refill is random: keep the cascade out by resting the board once the three are gone.
    Step();
    Rest(kSwapBoard);
    Program.Board->ready = false;
    Step();
    EXPECT_EQ(Said(), (Texts{"交换", "消除 3 只狗，进度百分之八，棋盘已停"}));
}

TEST_F(Narrated, PauseStuckAndTheEnd)
{
    TogglePause();
    TogglePause();
    EXPECT_EQ(Said(), (Texts{"游戏暂停", "游戏继续"}));

    Rest(kStuck);
    ShowHint();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], (Notice{"死局，没有可以交换的了，请按 F2 开始", NoticeKind::Stuck}));
    said.clear();

    // A swap whose next step ends the game is told by the end alone.
    TellBestTime(std::nullopt);
    Rest(kSwapBoard);
    PressCell(5, 1);
    PressCell(5, 4);
    Program.Progress = 101;
    Step();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].kind, NoticeKind::End);
    EXPECT_EQ(said[0].text, "您共用时 " + std::to_string(Program.StepCount / 2) + " 秒，新的最佳时间");
}

TEST_F(Narrated, TheEndIsANewBestOnlyBelowTheBestTimeItWasTold)
{
    struct Case { std::optional<int> best; bool newBest; };
    for (const Case c : {Case{std::nullopt, true}, Case{1000, true}, Case{0, false}}) {
        StartPlay();
        TellBestTime(c.best);
        said.clear();
        Program.Progress = 101;
        Step();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].text.ends_with("，新的最佳时间"), c.newBest) << said[0].text;
    }
}

// The end is known before its message shows: the value comes before the outlet's Announce.
TEST_F(Narrated, TheEndIsHandedOutBeforeItsMessage)
{
    std::vector<std::string> order;
    Outlet.onShowPlay = [&](const PlayOut& out) {
        for (const PlayEvent& event : out.events)
            if (event.kind == PlayEvent::Ended)
                order.push_back("ended " + std::to_string(event.seconds));
    };
    Outlet.onAnnounce = [&](const std::string&) { order.push_back("announce"); };
    Program.Progress = 101;
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"ended 0", "announce"}));
}

}  // namespace
}  // namespace tavimo
