// The link label: looks, click handling and the safe hand-over of its target.
#include "ui/dialogs/url_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

#include "desktop/open_address.h"

namespace tavimo {

bool IsOpenableLinkTarget(const QUrl& url)
{
    if (!url.isValid()) return false;
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().trimmed().isEmpty();
    return false;
}

namespace {

double RelativeLuminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableLinkColor(const QColor& stated, const QPalette& palette)
{
    constexpr double kReadable = 4.5; // WCAG AA for text of this size
    const QColor window = palette.color(QPalette::Window);
    const bool dark = RelativeLuminance(window) < RelativeLuminance(palette.color(QPalette::WindowText));
    if (!dark || ContrastRatio(stated, window) >= kReadable)
        return stated;
    // The least step towards white that is readable: the hue stays the link's.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor lighter = QColor::fromRgbF(stated.redF() + (1 - stated.redF()) * t,
                                                stated.greenF() + (1 - stated.greenF()) * t,
                                                stated.blueF() + (1 - stated.blueF()) * t);
        const QColor exact(lighter.red(), lighter.green(), lighter.blue()); // as drawn: 8 bits a channel
        if (ContrastRatio(exact, window) >= kReadable)
            return exact;
    }
    return Qt::white;
}

TRzURLLabel::TRzURLLabel(QWidget* parent)
    : QLabel(parent)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    f.setUnderline(true);
    setFont(f);
    // An address is never markup; the label neither selects text nor follows
    // links of its own.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus); // keyboard users reach it; a click leaves the focus where it was
    ShowColor(UnvisitedColor);
}

void TRzURLLabel::Click()
{
    QString target = url_.trimmed();
    if (target.isEmpty()) target = text().trimmed();
    if (target.isEmpty()) return;

    const QUrl url(target);
    if (!IsOpenableLinkTarget(url)) return;
    // The answer may come later (xdg-open's exit status): the dialog goes on meanwhile, and an
    // answer that comes once the label has gone is dropped. Refused: no message, colour unchanged.
    AskDesktopToOpen(url, [self = QPointer<TRzURLLabel>(this)](bool opened) {
        if (self && opened && !self->visited_) {
            self->visited_ = true;
            self->ShowColor(VisitedColor);
        }
    });
}

void TRzURLLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void TRzURLLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        event->accept();
        // The press grabbed the mouse, so the release arrives even when the
        // pointer has left the label; only a release over it counts.
        if (rect().contains(event->position().toPoint())) Click();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TRzURLLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TRzURLLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TRzURLLabel::ShowColor(const QColor& color)
{
    stated_ = color;
    QPalette p = palette();
    const QColor shown = ReadableLinkColor(color, p);
    if (p.color(QPalette::WindowText) == shown)
        return; // already so: no palette change, which would come back here
    p.setColor(QPalette::WindowText, shown);
    setPalette(p); // schedules the repaint
}

void TRzURLLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A palette of the dialog's, or the desktop's theme changed: the link colour follows the window.
    if (event->type() == QEvent::PaletteChange && stated_.isValid())
        ShowColor(stated_);
}

}  // namespace tavimo
