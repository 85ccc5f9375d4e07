// A toolbar button that shows its 16x16 picture at the top and its caption whole in the rows below.
#include "ui/toolbar/toolbar_button.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

namespace tavimo {

QRect ToolbarButton::ButtonPart() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
}

QRect ToolbarButton::ImageRect() const
{
    const QRect part = ButtonPart();
    const QSize size = iconSize();
    return {part.left() + (part.width() - size.width()) / 2, kImageTop, size.width(), size.height()};
}

QRect ToolbarButton::CaptionRect() const
{
    // The line as drawn: a Chinese caption in a Latin font takes the height of its fallback font.
    QTextLayout layout(text(), font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect part = ButtonPart();
    // One row of the face between the picture and the caption's line.
    return {part.left(), ImageRect().bottom() + 2, part.width(), static_cast<int>(std::ceil(line.height()))};
}

void ToolbarButton::DropMenu()
{
    QMenu* dropDown = menu();
    if (!dropDown || dropDown->isVisible())
        return;
    if (!dropDown->property("tavimoDropsFromButton").toBool()) {
        dropDown->setProperty("tavimoDropsFromButton", true);
        connect(dropDown, &QMenu::aboutToHide, this, [this] {
            menuDown_ = false;
            menuJustClosed_ = true;
            QTimer::singleShot(0, this, [this] { menuJustClosed_ = false; });
            setDown(false);
            update();
        });
    }
    menuDown_ = true;
    update();
    // Under the button, as Qt drops a tool button's menu; the menu keeps itself on the screen.
    dropDown->popup(mapToGlobal(QPoint(0, height())));
}

void ToolbarButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup && menu()) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
        if (arrow.isValid() && arrow.contains(event->position().toPoint())) {
            if (!menuJustClosed_)
                DropMenu();
            event->accept();
            return;
        }
    }
    QToolButton::mousePressEvent(event);
}

void ToolbarButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // As Qt draws a tool button while its own drop-down is up.
    if (menuDown_) {
        option.state |= QStyle::State_Sunken;
        option.activeSubControls |= QStyle::SC_ToolButtonMenu;
    }
    // The style draws the panel, its hover and pressed looks and the arrow part; without
    // a picture or a caption its label is empty, and both are drawn below instead.
    const QIcon picture = option.icon;
    const QString caption = option.text;
    option.icon = QIcon();
    option.text.clear();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    // As the style does for its own label: the button part looks pressed only when it was
    // pressed itself (not its arrow), and then shifts as the style shifts pressed labels.
    const bool pressed = (option.state & QStyle::State_On)
                         || ((option.state & QStyle::State_Sunken) && (option.activeSubControls & QStyle::SC_ToolButton));
    const QPoint shift = pressed ? QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
                                 : QPoint();
    const bool enabled = option.state & QStyle::State_Enabled;
    const QIcon::Mode mode = !enabled ? QIcon::Disabled
                             : (option.state & QStyle::State_MouseOver) && (option.state & QStyle::State_AutoRaise)
                                 ? QIcon::Active
                                 : QIcon::Normal;
    const QIcon::State state = (option.state & QStyle::State_On) ? QIcon::On : QIcon::Off;
    // At ratio 1 the picture itself, pixel for pixel; on a screen that scales, one with the detail
    // for its device pixels.
    const QRect image = ImageRect().translated(shift);
    painter.drawPixmap(image, picture.pixmap(image.size(), devicePixelRatio(), mode, state));
    style()->drawItemText(&painter, CaptionRect().translated(shift),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip, option.palette,
                          enabled, caption, QPalette::ButtonText);
}

}  // namespace tavimo
