// A desktop style that puts stock icons on dialog buttons, for the lifetime of one test.
#pragma once
#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace tavimo::testing {

// Some desktop styles show a stock picture on a dialog's OK button; the
// headless one does not, so a test that the game removes it needs a style
// that adds it. The application's own style is back afterwards.
class StyleWithButtonIcons {
public:
    StyleWithButtonIcons() : previous_(QApplication::style()->name())
    {
        QApplication::setStyle(new Style(QStyleFactory::create(previous_)));
    }
    ~StyleWithButtonIcons() { QApplication::setStyle(QStyleFactory::create(previous_)); }
    StyleWithButtonIcons(const StyleWithButtonIcons&) = delete;
    StyleWithButtonIcons& operator=(const StyleWithButtonIcons&) = delete;

private:
    class Style : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* data) const override
        {
            return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
        }
    };

    QString previous_;
};

}  // namespace tavimo::testing
