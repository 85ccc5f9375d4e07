// Keyboard play: shortcuts of the main window wired to the board, the hint and the toolbar.
#include "ui/keyboard_play.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "board/cells.h"
#include "board/hint.h"
#include "flow/program.h"
#include "ui/board_view/board_overlay.h"
#include "ui/board_view/ground_widget.h"

namespace tavimo {

namespace {

// A shortcut of the whole window; it repeats while held.
void OnKeys(QWidget* window, const QList<QKeySequence>& keys, std::function<void()> action)
{
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

// The button's shortcut: its click (or `action`), and its tooltip naming the keys.
void ButtonKeys(QWidget* window, QToolButton* button, const QList<QKeySequence>& keys, std::function<void()> action = {})
{
    QStringList names;
    for (const QKeySequence& k : keys)
        names << k.toString(QKeySequence::NativeText);
    button->setToolTip(button->text() + " (" + names.join(", ") + ")");
    OnKeys(window, keys, action ? std::move(action) : [button] { button->click(); });
}

// The board's tooltip: every key of the window, with what it does.
QString KeysText()
{
    const auto keys = [](std::initializer_list<QKeySequence> sequences) {
        QStringList names;
        for (const QKeySequence& k : sequences)
            names << k.toString(QKeySequence::NativeText);
        return names.join('/');
    };
    const std::pair<QString, const char*> lines[] = {
        {QString::fromUtf8("方向键"), "移动光标"},
        {keys({QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return)}), "点击光标所在的格"},
        {keys({QKeySequence(Qt::Key_H)}), "提示"},
        {keys({QKeySequence(Qt::Key_P)}), "暂停"},
        {keys({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)}), "开始"},
        {keys({QKeySequence(Qt::Key_S)}), "声音菜单"},
        {keys({QKeySequence(Qt::CTRL | Qt::Key_H)}), "最佳成绩"},
        {keys({QKeySequence(Qt::Key_F1)}), "关于"},
        {keys({QKeySequence(Qt::CTRL | Qt::Key_Q)}), "退出"},
    };
    QStringList text{QString::fromUtf8("键盘:")};
    for (const auto& [key, what] : lines)
        text << key + "  " + QString::fromUtf8(what);
    return text.join('\n');
}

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

KeyboardPlay::KeyboardPlay(QWidget& window, GroundWidget& ground, Buttons buttons,
                           std::function<void(int row, int col)> press, std::function<void()> onStuck)
    : QObject(&window), ground_(ground), press_(std::move(press)), onStuck_(std::move(onStuck))
{
    QWidget* form = &window;
    overlay_ = new BoardOverlay(&ground);
    connect(&ground, &GroundWidget::pressed, this, [this] {
        overlay_->HideCursor();
        CheckHint();
    });

    OnKeys(form, {Qt::Key_Left}, [this] { Move(0, -1); });
    OnKeys(form, {Qt::Key_Right}, [this] { Move(0, +1); });
    OnKeys(form, {Qt::Key_Up}, [this] { Move(-1, 0); });
    OnKeys(form, {Qt::Key_Down}, [this] { Move(+1, 0); });
    OnKeys(form, {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}, [this] { Act(); });
    OnKeys(form, {Qt::Key_H}, [this] { ShowHint(); });

    ButtonKeys(form, buttons.start, {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
    ButtonKeys(form, buttons.about, {QKeySequence(Qt::Key_F1)});
    ButtonKeys(form, buttons.quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    ButtonKeys(form, buttons.sound, {QKeySequence(Qt::Key_S)}, [sound = buttons.sound] { sound->showMenu(); });
    buttons.sound->menu()->installEventFilter(new SpaceActsAsReturn(this));

    // Where a player looks first. Only while the board takes no presses: during play a tooltip
    // would come up over the pieces whenever the pointer rests.
    ground.setToolTip(KeysText());
    ground.installEventFilter(this);
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event)
{
    return watched == &ground_ && event->type() == QEvent::ToolTip && BoardTakesPresses();
}

void KeyboardPlay::GameStarted()
{
    overlay_->HideHint();
    MarkSelection();
}

void KeyboardPlay::MarkSelection()
{
    if (Program.Board)
        overlay_->SetSelection(Program.Board->selRow, Program.Board->selCol);
    else
        overlay_->SetSelection(0, 0);
}

bool KeyboardPlay::BoardTakesPresses() const { return Program.Board && ground_.isEnabled(); }

void KeyboardPlay::Move(int dRow, int dCol)
{
    if (!BoardTakesPresses())
        return;
    MarkSelection(); // a mouse press may have changed it while the cursor was away
    if (!overlay_->CursorShown()) {
        overlay_->ShowCursor(overlay_->CursorRow(), overlay_->CursorCol()); // the first key shows where it is
        return;
    }
    overlay_->ShowCursor(std::clamp(overlay_->CursorRow() + dRow, 1, kBoardSize), std::clamp(overlay_->CursorCol() + dCol, 1, kBoardSize));
}

void KeyboardPlay::Act()
{
    if (!BoardTakesPresses())
        return;
    MarkSelection();
    if (!overlay_->CursorShown()) {
        // A press on a cell the player cannot see would surprise: show it first.
        overlay_->ShowCursor(overlay_->CursorRow(), overlay_->CursorCol());
        return;
    }
    press_(overlay_->CursorRow(), overlay_->CursorCol());
    MarkSelection();
    CheckHint();
}

void KeyboardPlay::ShowHint()
{
    // A busy board has gaps and will change by itself: no hint until it rests.
    if (!BoardTakesPresses() || !Program.Board->ready)
        return;
    const data& board = *Program.Board;
    const std::optional<SwapHint> hint = FindHint(board);
    if (!hint) {
        overlay_->HideHint();
        onStuck_();
        return;
    }
    hintBoard_ = board.cells;
    MarkSelection();
    overlay_->ShowHint(*hint);
    overlay_->ShowCursor(hint->row1, hint->col1);
}

void KeyboardPlay::CheckHint()
{
    if (overlay_->Hint() && (!Program.Board || !Program.Board->ready || Program.Board->cells != hintBoard_))
        overlay_->HideHint();
}

}  // namespace tavimo
