// A line over the whole status bar for a while: where the window tells of something that failed, as desktop programs do.
#pragma once
#include <QLabel>
#include <QTimer>

class QStatusBar;

namespace tavimo {

// Lies over the status bar's panels (which stay as they are beneath it) while it shows; hidden
// again after kShown or at a click on it. A text too long for the bar is cut in the middle, and
// its tooltip holds it whole.
class StatusNotice final : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 10000;

    explicit StatusNotice(QStatusBar* bar);

    void Show(const QString& text);
    // What the timer does when kShownMs have passed: hides the notice.
    void Expire();

    QTimer hideTimer; // tests see it running and call Expire() themselves

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavimo
