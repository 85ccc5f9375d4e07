// The game's message boxes: plain push buttons, and a place in the middle of the screen.
#include "ui/dialogs/message_box.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

namespace tavimo {

void UsePlainButtons(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
}

void CentreOnScreen(QWidget& widget, QSize size)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size);
        frame.moveCenter(screen->availableGeometry().center());
        widget.move(frame.topLeft());
    }
}

}  // namespace tavimo
