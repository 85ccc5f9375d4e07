// Keyboard play: key events of the main window's widgets mapped to the keys table's actions.
#include "ui/keyboard_play.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>
#include <utility>

#include "ui/board_view/ground_widget.h"

namespace tavimo {

namespace {

// Space switches a menu's item as Return does: not every style lets it.
class SpaceActsAsReturn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space
            || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &enter);
        return true;
    }
};

}  // namespace

KeyboardPlay::KeyboardPlay(QWidget& window, GroundWidget& ground, Buttons buttons, std::function<void(KeyAction)> act)
    : QObject(&window), window_(window), ground_(ground), act_(std::move(act))
{
    buttons.start->setToolTip(ButtonToolTip(buttons.start->text(), KeyAction::Start));
    buttons.about->setToolTip(ButtonToolTip(buttons.about->text(), KeyAction::About));
    buttons.quit->setToolTip(ButtonToolTip(buttons.quit->text(), KeyAction::Quit));
    buttons.sound->setToolTip(ButtonToolTip(buttons.sound->text(), KeyAction::SoundMenu));
    buttons.sound->menu()->installEventFilter(new SpaceActsAsReturn(this));
    // Where a player looks first. Only while the board takes no presses: during play a tooltip
    // would come up over the pieces whenever the pointer rests.
    ground.setToolTip(KeysToolTip());
}

void KeyboardPlay::Watch()
{
    window_.installEventFilter(this);
    for (QWidget* widget : window_.findChildren<QWidget*>())
        if (widget->window() == &window_) // not the menus: their keys are theirs
            widget->installEventFilter(this);
}

void KeyboardPlay::HideKeysTipDuringPlay()
{
    if (ground_.Shown().takesPresses && QToolTip::isVisible() && QToolTip::text() == ground_.toolTip())
        QToolTip::hideText();
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        return watched == &ground_ && ground_.Shown().takesPresses;
    case QEvent::ShortcutOverride:
        if (ActionOf(*static_cast<QKeyEvent*>(event))) {
            event->accept(); // a key of the game, not a shortcut
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<KeyMatch> match = ActionOf(*key);
        if (!match)
            return false;
        if (match->repeats || !key->isAutoRepeat())
            act_(match->action);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tavimo
