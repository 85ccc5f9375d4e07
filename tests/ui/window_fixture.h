// A shown main window with a replayable board, for tests that drive it with real keys and presses.
#pragma once
#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "flow/program.h"
#include "ui/UnitFormMain.h"
#include "records/best_times.h"
#include "ui/board_view/ground_widget.h"
#include "ui/window_layout.h"

namespace tavimo::testing {

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program.SeedOverride = 99; // replayable boards
        // Records go to Qt's test folders, never the player's; none from earlier tests.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(BestTimes::DefaultFile());
        Open();
    }
    void TearDown() override { form.reset(); }

    // A fresh window, as after restarting the program (the seed stays).
    void Open()
    {
        const auto seed = Program.SeedOverride;
        form.reset();
        Program.SeedOverride = seed;
        form = std::make_unique<TFormMain>();
        form->show();
        // Window shortcuts need the window to be the active one.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A modal box (the game-over message, About, the records) takes the window's keys, and once it
    // is gone the offscreen platform leaves the window inactive: its shortcuts would never fire, and
    // a test of a key that must do nothing would pass whatever the key does.
    void GiveKeysBack()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() && form->isActiveWindow();
        }));
    }
    // Boxes and menus come up and the call returns at once (open(), popup()): what a test queued to
    // act on one (QTimer::singleShot(0, …)) runs once events are handled. This handles them until
    // no box or menu is up any more.
    static void UntilClosed()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }));
    }
    // A key pressed at the window; with no box or menu up, the window has the keys first.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!form->isActiveWindow() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
            GiveKeysBack();
        QTest::keyClick(form.get(), key, modifiers);
    }
    void PressBoard(int x, int y) { QTest::mouseClick(form->ground, Qt::LeftButton, {}, QPoint(x, y)); }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form->Timer1Timer();
    }
    // Ends the running game at its next step and dismisses the message.
    void EndGame()
    {
        Program.Progress = 101;
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        Ticks(3);
        GiveKeysBack();
    }
    // What the window shows at a pixel of the board picture, and what the picture itself holds there.
    QColor ShownPixel(int x, int y) const { return form->grab().toImage().pixelColor(x, y + layout::kGroundTop); }
    QColor BoardPixel(int x, int y) const { return form->ground->image.pixelColor(x, y); }

    std::unique_ptr<TFormMain> form;
};

}  // namespace tavimo::testing
