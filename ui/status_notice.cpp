// The status bar's notice line: shown over the panels, cut to fit, gone after a while.
#include "ui/status_notice.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStatusBar>

namespace tavimo {

StatusNotice::StatusNotice(QStatusBar* bar) : QLabel(bar)
{
    setObjectName("StatusNotice");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setContentsMargins(2, 0, 2, 0);
    setAutoFillBackground(true); // the panels beneath do not show through
    setTextFormat(Qt::PlainText);
    hide();
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(kShownMs);
    connect(&hideTimer, &QTimer::timeout, this, &StatusNotice::Expire);
}

void StatusNotice::Show(const QString& text)
{
    setGeometry(parentWidget()->rect());
    const int room = contentsRect().width() - 2 * frameWidth();
    setText(fontMetrics().elidedText(text, Qt::ElideMiddle, room));
    setToolTip(text);
    show();
    raise();
    hideTimer.start();
}

void StatusNotice::Expire()
{
    hideTimer.stop();
    hide();
}

void StatusNotice::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Expire();
}

}  // namespace tavimo
