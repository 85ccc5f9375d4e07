// A stuck board told at rest, in the status bar's third panel.
#include <QLabel>

#include "support/board_rows.h"
#include "window_fixture.h"

namespace tavimo {
namespace {

using testing::kStuck;

// The game tells it (flow/play); the window shows it in the third panel.
class StuckBoard : public testing::GameWindow {};

TEST_F(StuckBoard, IsToldWhenItComesToRestWithNoKeyPressed)
{
    form->TBStartClick();
    Ticks(3);
    ASSERT_TRUE(Program.Board->ready);
    EXPECT_FALSE(form->StatusPanel2->isVisible());
    // A full board still to be resolved, with no line and no swap left.
    testing::SetRows(*Program.Board, kStuck);
    Program.Board->ready = false;
    Ticks(2);
    EXPECT_FALSE(form->StatusPanel2->isVisible()) << "not before the step that finds it at rest";
    Ticks(1);
    ASSERT_TRUE(Program.Board->ready);
    EXPECT_TRUE(form->StatusPanel2->isVisible());
    EXPECT_EQ(form->StatusPanel2->text(), "死局！请按开始！");
    Key(Qt::Key_H);
    EXPECT_FALSE(Program.Play.hint) << "no hint offered";
}

TEST_F(StuckBoard, ABoardAtRestWithASwapLeftSaysNothing)
{
    form->TBStartClick();
    testing::SetRows(*Program.Board, testing::kNoLines); // full, no line, swaps left
    Program.Board->ready = false;
    Ticks(3);
    ASSERT_TRUE(Program.Board->ready);
    EXPECT_FALSE(form->StatusPanel2->isVisible());
}

}  // namespace
}  // namespace tavimo
