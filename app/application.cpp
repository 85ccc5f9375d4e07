// Start-up: the main window, the start-up error box, and the message loop.
#include "app/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProxyStyle>

#include "app/platform/page_end.h"
#include "desktop/warning.h"
#include "ui/UnitFormMain.h"
#include "ui/drawing/artwork.h"
#include "ui/dialogs/message_box.h"

namespace tavimo {

namespace {

// The platform's style, but toolbars get no icon for their overflow arrow. This window's toolbar
// never overflows, and that icon, loaded from a file as the toolbar is made, makes Qt load each
// of its image plugins and the libraries they use.
class NoOverflowIconStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

QString StartupErrorText(const QString& programFile, const QString& errorClass, const QString& message)
{
    return QString("Exception %1 in module %2.\n%3").arg(errorClass, QFileInfo(programFile).fileName(), message);
}

int RunTavimo(QApplication& app)
{
    app.setStyle(new NoOverflowIconStyle);
    std::unique_ptr<TFormMain> form;
    try {
        form = std::make_unique<TFormMain>();
    } catch (const EMCIDeviceError& error) {
        app.setWindowIcon(MainIcon());
        const QString text = StartupErrorText(QCoreApplication::applicationFilePath(), "EMCIDeviceError",
                                              QString::fromUtf8(error.what())); // paths in UTF-8
        // First as one line on standard error: started from a terminal, or
        // with no display anyone looks at, the box alone may go unseen.
        Warn(QString(text).replace('\n', ' ').toStdString());
        // Shown with open() like every box of the game, and the program ends with it.
        auto* box = new QMessageBox(QMessageBox::Critical, "Application Error", text, QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName("ApplicationErrorBox");
        UsePlainButtons(*box);
        QObject::connect(box, &QDialog::finished, &app, [&app] { app.exit(1); });
        box->open();
        app.exec();
        return 1;
    }
    // The icon is given once the window exists, not before: Qt hands the icon of a window it
    // makes to the window system twice, and its sizes up to 256 pixels cost more than anything
    // else the window does as it appears. Given afterwards, they go once, still before it shows.
    form->winId();
    app.setWindowIcon(MainIcon());
    form->show();
    // In a browser the closed window would stay on the page as it was last drawn.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] { EndOnPage(); });
    app.exec();
    return 0;
}

}  // namespace tavimo
