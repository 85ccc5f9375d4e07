// Best times in the window: a finished game's time shows from the next Start on, also after a restart.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QStatusBar>

#include "records/best_times.h"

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
    EXPECT_EQ(form->StatusPanel2->text(), "按 F2 或点“开始”") << "before the first game: how to start";
    form->TBStartClick();
    EXPECT_EQ(form->StatusPanel2->text(), "最佳: 1s");
    EXPECT_TRUE(form->StatusPanel2->isVisible());

    // Games from the clock do not compare with a replayed seed.
    Program.SeedOverride.reset();
    form->TBStartClick();
    EXPECT_FALSE(form->StatusPanel2->isVisible());
}

// The save waits here for a lock that another copy holds, as it would for a slow disk: the end
// box comes up and the window goes on answering meanwhile, and the save finishes once it can.
TEST_F(BestTimeInTheWindow, TheEndBoxShowsWhileASlowSaveFinishes)
{
    const QString file = BestTimes::DefaultFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QLockFile otherCopy(file + ".lock");
    ASSERT_TRUE(otherCopy.lock());
    form->TBStartClick();
    Ticks(6);
    bool boxShown = false;
    bool savedWhileTheBoxShowed = false;
    Program.Progress = 101;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        boxShown = box && box->objectName() == "GameOverBox";
        EXPECT_EQ(form->StatusPanel2->text(), "最佳: 1s") << "the time counts at once";
        otherCopy.unlock();
        // The window's loop turns (this box is modal) while the save, free now, finishes.
        QElapsedTimer waited;
        waited.start();
        while (!savedWhileTheBoxShowed && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            savedWhileTheBoxShowed = BestTimes(file).Best(Program.SeedOverride) == 1;
        }
        if (box)
            QTest::keyClick(box, Qt::Key_Escape);
    });
    Ticks(3);
    UntilClosed();
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(savedWhileTheBoxShowed) << "the save gave up, or never ran";
}

}  // namespace
}  // namespace tavimo
