// Best times in the window: a finished game's time shows from the next Start on, also after a restart.
#include <QLabel>
#include <QStatusBar>

#include "window_fixture.h"

namespace tavimo {
namespace {

class BestTimeInTheWindow : public testing::GameWindow {};

TEST_F(BestTimeInTheWindow, AFinishedGameShowsItsTimeFromTheNextStartOnAfterARestart)
{
    form->StatusPanel2->hide(); // the status bar with no third panel, as it shows when that has nothing to say
    const QImage statusBefore = form->StatusBar1->grab().toImage();
    form->TBStartClick();
    EXPECT_FALSE(form->StatusPanel2->isVisible()) << "no record yet";
    EXPECT_EQ(form->StatusBar1->grab().toImage().copy(300, 0, 101, 19), statusBefore.copy(300, 0, 101, 19));
    Ticks(6);
    EndGame();
    EXPECT_EQ(form->StatusPanel2->text(), "最佳: 1s");
    EXPECT_TRUE(form->StatusPanel2->isVisible());

    Open(); // the program again
    EXPECT_EQ(form->StatusPanel2->text(), TFormMain::StartPromptText()) << "before the first game: how to start";
    form->TBStartClick();
    EXPECT_EQ(form->StatusPanel2->text(), "最佳: 1s");
    EXPECT_TRUE(form->StatusPanel2->isVisible());

    // Games from the clock do not compare with a replayed seed.
    Program.SeedOverride.reset();
    form->TBStartClick();
    EXPECT_FALSE(form->StatusPanel2->isVisible());
}

}  // namespace
}  // namespace tavimo
