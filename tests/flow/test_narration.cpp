// What is said of play: the narration of the road out's values, as a screen reader would be told it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_outlet.h"
#include "flow/narration.h"
#include "flow/play.h"
#include "flow/spoken_texts.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::NoLinesWith;
using testing::SetRows;
using testing::kStuck;
using testing::kSwapBoard;

class Narrated : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Outlet.onShowPlay = [this](const PlayOut& out) {
            ++values;
            narration.Hear(out, [this](const Notice& notice) { said.push_back(notice); });
        };
        NameStartWays({"F2", "开始"});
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

// Nothing is said while the pieces fall, but one short word for a key; then the move's outcome
// once the board rests, the rest first: what it cleared, the progress, and the cursor's piece when
// its animal changed meanwhile.
TEST_F(Narrated, NothingIsSaidWhilePiecesFallThenTheRestFirst)
{
    for (int i = 0; i < 4; ++i)
        MoveCursor(+1, 0); // shows it, then to (4, 1)
    MoveCursor(+1, 0);     // (5, 1)
    CursorAct();
    MoveCursor(0, +1);
    MoveCursor(0, +1);
    MoveCursor(0, +1); // (5, 4)
    EXPECT_EQ(CursorAct(), Press::Swapped);
    EXPECT_EQ(Said(), Texts{});
    CursorAct();
    EXPECT_EQ(Said(), Texts{"还在落下"});
    ShowHint();
    EXPECT_EQ(said, (std::vector<Notice>{{"还在落下", NoticeKind::Hint}}));
    said.clear();
    Step();
    EXPECT_EQ(Said(), Texts{}) << "the swap is not said at the next step either";
    while (!Program.Board->ready)
        Tick();
    const Texts atRest = Said();
    ASSERT_EQ(atRest.size(), 1u);
    EXPECT_EQ(said.size(), 0u);
    // Column 4's three dogs, and whatever the refill lined up after them; the cursor sat on the
    // cleared (5, 4), which holds an animal again.
    EXPECT_EQ(atRest[0].rfind("棋盘已停，消除", 0), 0u) << atRest[0];
    EXPECT_NE(atRest[0].find("三只狗"), std::string::npos) << atRest[0];
    EXPECT_NE(atRest[0].find("，进度"), std::string::npos) << atRest[0];
    const std::string there = "，光标处 " + spoken::Piece(Program.Board->At(5, 4));
    EXPECT_TRUE(atRest[0].ends_with(there)) << atRest[0] << ": the piece, not its place";
}

TEST_F(Narrated, TheHintSaysTheWayToThePartnerBeforeTheCursorMoves)
{
    ShowHint();
    ASSERT_TRUE(Program.Play.hint);
    const SwapHint hint = *Program.Play.hint;
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].kind, NoticeKind::Hint);
    EXPECT_TRUE(said[0].now) << "before the reader says the first cell, which the cursor reached";
    EXPECT_EQ(said[0].text, spoken::Hint(hint.row1, hint.col1, hint.row2, hint.col2, Program.Board->At(hint.row2, hint.col2)));
    EXPECT_EQ(said[0].text.find("第"), std::string::npos) << said[0].text << ": no cell's place";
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
    EXPECT_EQ(Said(), (Texts{"棋盘已停，消除三只狗，进度八"}));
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
