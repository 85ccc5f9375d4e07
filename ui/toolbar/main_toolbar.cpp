// The main window's toolbar: its edged look, its buttons at fixed places, and the Sound menu.
#include "ui/toolbar/main_toolbar.h"

#include "ui/UnitFormMain.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "ui/drawing/artwork.h"
#include "ui/toolbar/toolbar_button.h"
#include "ui/window_layout.h"

namespace tavimo {

namespace {

using namespace layout;

// A flat toolbar with a border: light lines along the top and left edges (over the corners),
// dark ones along the bottom and right, on the button face colour. Painted here, not by a
// style sheet: a style sheet would also give the captions the application's font instead of
// the window's, and costs start-up time and memory.
class EdgedToolBar final : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int w = width(), h = height();
        painter.fillRect(rect(), palette().button());
        painter.fillRect(0, h - 1, w, 1, palette().mid());
        painter.fillRect(w - 1, 0, 1, h, palette().mid());
        painter.fillRect(0, 0, w, 1, palette().light());
        painter.fillRect(0, 0, 1, h, palette().light());
    }
};

// The Sound button's drop-down: three switches that check themselves.
void BuildSoundMenu(TFormMain& form)
{
    form.PopupMenu1 = new QMenu(&form);
    form.PopupMenu1->setObjectName("PopupMenu1");
    auto addSwitch = [&](const char* name, const char* caption) {
        QAction* item = form.PopupMenu1->addAction(QString::fromUtf8(caption));
        item->setObjectName(name);
        item->setCheckable(true); // checks itself before its handler runs
        return item;
    };
    form.NSStart = addSwitch("NSStart", "开始");
    form.NSback = addSwitch("NSback", "背景");
    form.NSWin = addSwitch("NSWin", "消除");
    // The arrow part drops the menu; the main part does nothing.
    form.TBSound->setPopupMode(QToolButton::MenuButtonPopup);
    form.TBSound->setMenu(form.PopupMenu1);
}

}  // namespace

void DropSoundMenu(TFormMain& form)
{
    if (auto* button = qobject_cast<ToolbarButton*>(form.TBSound))
        button->DropMenu();
}

void BuildMainToolBar(TFormMain& form)
{
    QToolBar* bar = form.ToolBar1 = new EdgedToolBar(&form);
    bar->setObjectName("ToolBar1");
    bar->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    bar->setMovable(false);
    bar->setFloatable(false);

    int left = kToolBarInset;
    auto addButton = [&](const char* name, const char* caption, int image, int width) {
        // Lays out its 16x16 picture and whole caption itself (Qt's layout clips the caption).
        auto* button = new ToolbarButton(bar);
        button->setObjectName(name);
        button->setText(QString::fromUtf8(caption));
        button->setIcon(ToolbarIcon(image));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true); // flat
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(left, kToolBarInset, width, kButtonHeight);
        left += width;
        return button;
    };
    auto addSeparator = [&](const char* name) {
        auto* line = new QFrame(bar);
        line->setObjectName(name);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(left, kToolBarInset, 8, kButtonHeight);
        left += 8;
    };

    form.TBStart = addButton("TBStart", "开始", 0, 35);
    addSeparator("ToolButton3");
    form.TBSound = addButton("TBSound", "声音", 1, 48);
    addSeparator("ToolButton5");
    form.TBUpdate = addButton("TBUpdate", "更新", 4, 31);
    form.TBAbout = addButton("TBAbout", "关于", 2, 35);
    addSeparator("ToolButton7");
    form.TBQuit = addButton("TBQuit", "退出", 3, 35);

    BuildSoundMenu(form);
    // Over the board picture's top rows: presses there belong to the toolbar.
    bar->raise();
}

}  // namespace tavimo
