// The sound menu from the keyboard.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "window_fixture.h"

namespace tavimo {
namespace {

// S drops the sound menu under its button; the keys of a menu then switch an item.
class SoundMenu : public testing::GameWindow {};

TEST_F(SoundMenu, SOpensItWhereKeysSwitchAnItem)
{
    EXPECT_EQ(form->TBSound->toolTip(), QString::fromUtf8("声音 (S)"));
    struct Case { std::vector<Qt::Key> keys; QAction* item; bool switched; };
    const Case cases[] = {
        {{Qt::Key_Down, Qt::Key_Return}, form->NSStart, true},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, form->NSback, true},
        {{Qt::Key_Up, Qt::Key_Enter}, form->NSWin, true},
        {{Qt::Key_Down, Qt::Key_Escape}, form->NSStart, false},
    };
    for (const Case& c : cases) {
        const bool before = c.item->isChecked();
        QMenu* menu = form->PopupMenu1;
        // The last menu gives the window its keys back through events of its own: wait for them.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget() && form->isActiveWindow(); }));
        // The menu is up when the key's handling returns, and takes the keys from there.
        Key(Qt::Key_S);
        ASSERT_TRUE(menu->isVisible() && QApplication::activePopupWidget() == menu);
        const QPoint shownAt = menu->pos();
        for (Qt::Key key : c.keys)
            QTest::keyClick(menu, key);
        const bool closedByItsKey = !menu->isVisible();
        if (menu->isVisible())
            menu->close(); // the test fails below; the menu must not stay up
        EXPECT_EQ(shownAt, form->TBSound->mapToGlobal(QPoint(0, form->TBSound->height()))) << "under its button";
        EXPECT_TRUE(closedByItsKey) << "closed by the last key";
        EXPECT_EQ(c.item->isChecked(), c.switched ? !before : before) << c.item->objectName().toStdString();
    }
    EXPECT_FALSE(Program.StartSoundOn);
    EXPECT_TRUE(Program.MusicOn) << "the switch did what its click does";
    EXPECT_FALSE(Program.ClearSoundOn);
}

}  // namespace
}  // namespace tavimo
