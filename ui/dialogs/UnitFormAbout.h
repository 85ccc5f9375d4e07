// The About dialog TFormAbout: icon, title and version, home-page and mail links, how to play.
#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavimo {

class TRzURLLabel;

// A fixed 302x267 dialog, centred over its owner when shown. The caller makes
// one for each opening and opens it (the window: open(), deleted on close);
// every opening starts with unvisited
// links. Enter or Space on the focused close button closes it, as does the
// title bar's close box; Escape does not (the dialog has no cancel button).
class TFormAbout final : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* owner = nullptr);
    ~TFormAbout() override;

    // Components, owned by the dialog.
    QLabel* Label5 = nullptr;            // "主页:", right edge at x = 96
    TRzURLLabel* RzURLLabel4 = nullptr;  // home page
    QLabel* Label6 = nullptr;            // "邮件:", right edge at x = 96
    TRzURLLabel* RzURLLabel1 = nullptr;  // e-mail, opens "mailto:<address>"
    QLabel* Image1 = nullptr;            // the application icon
    QLabel* Label1 = nullptr;            // the game's title
    QLabel* Label2 = nullptr;            // the version
    QPushButton* Button1 = nullptr;      // "关闭"
    QPlainTextEdit* Memo2 = nullptr;     // how to play in English, never shown
    QPlainTextEdit* Memo1 = nullptr;     // how to play in Chinese

    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLinks();
    void BuildTitle();
    void BuildHowToPlay();
};

}  // namespace tavimo
