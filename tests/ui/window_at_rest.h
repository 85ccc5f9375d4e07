// The main window in the screen's top left corner with the pointer resting where nothing shows a hover look.
#pragma once
#include <QCursor>
#include <QToolButton>

#include "window_fixture.h"

namespace tavimo::testing {

// The pointer rests on the toolbar right of its buttons, which is on the screen at any ratio
// once the window is in the top left corner: no button shows its hover look.
class WindowAtRest : public GameWindow {
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        form->move(0, 0);
        // Moved twice: a move to where the pointer already is would send no event.
        for (QPoint rest : {QPoint(301, 21), QPoint(300, 20)}) {
            QCursor::setPos(form->mapToGlobal(rest));
            QCoreApplication::processEvents();
        }
        for (QToolButton* button : {form->TBStart, form->TBSound, form->TBUpdate, form->TBAbout, form->TBQuit})
            ASSERT_FALSE(button->underMouse()) << button->objectName().toStdString();
    }
};

}  // namespace tavimo::testing
