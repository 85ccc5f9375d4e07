// The game's message boxes: plain push buttons, without the desktop style's stock pictures.
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>

namespace tavimo {

void UsePlainButtons(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
}

}  // namespace tavimo
