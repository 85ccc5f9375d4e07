// TRzURLLabel: an underlined link label that hands its address to the desktop when clicked.
#pragma once
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QUrl>

namespace tavimo {

// True for the addresses a link label may hand to the desktop: http and https
// with a host, and mailto with an address. Anything else (file:, a program's
// own scheme, a bare path) could start more than a browser or mail program.
bool IsOpenableLinkTarget(const QUrl& url);

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The colour a link of colour `stated` is drawn in on `palette`'s window: `stated` itself on a
// light palette (dark text on a light window); on a dark one (light text on a dark window),
// where the stated colours are barely readable, `stated` lightened towards white until it
// stands at least 4.5:1 from the window, keeping its hue.
QColor ReadableLinkColor(const QColor& stated, const QPalette& palette);

// A plain-text label in Verdana 11 px, underlined, with a hand pointer and a
// transparent background. A left press and release over it opens its target:
// the URL setting, or its text when the URL is empty or blank. Tab reaches it
// (a press does not take the focus), Return, Enter or Space opens it, and it
// shows a focus frame while it has the focus. Once the desktop has answered
// that it opened the target (AskDesktopToOpen, perhaps after the click has
// returned) the label shows VisitedColor for the rest of its life. Under a dark palette both
// colours are lightened as ReadableLinkColor says.
class TRzURLLabel final : public QLabel {
    Q_OBJECT
public:
    static constexpr QColor UnvisitedColor{60, 60, 120};
    static constexpr QColor VisitedColor{130, 95, 70};

    explicit TRzURLLabel(QWidget* parent = nullptr);

    QString URL() const { return url_; }
    void SetURL(const QString& url) { url_ = url; }

    bool Visited() const { return visited_; }

    // What a click does: hands the target to AskDesktopToOpen if it is safe to
    // open, and turns the label visited when the desktop answers that it opened
    // it. An empty or blank target, or one that is not safe, does nothing.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowColor(const QColor& color);

    QColor stated_; // UnvisitedColor or VisitedColor, before ReadableLinkColor
    QString url_;
    bool visited_ = false;
    bool leftPressed_ = false; // a left press began over the label
};

}  // namespace tavimo
