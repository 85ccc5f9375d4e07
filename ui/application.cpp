// Start-up: the main window, the start-up error box, and the message loop.
#include "ui/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <iostream>

#include "ui/UnitFormMain.h"
#include "ui/artwork.h"
#include "ui/message_box.h"

namespace tavimo {

QString StartupErrorText(const QString& programFile, const QString& errorClass, const QString& message)
{
    return QString("Exception %1 in module %2.\n%3").arg(errorClass, QFileInfo(programFile).fileName(), message);
}

int RunTavimo(QApplication& app)
{
    app.setWindowIcon(MainIcon());
    std::unique_ptr<TFormMain> form;
    try {
        form = std::make_unique<TFormMain>();
    } catch (const EMCIDeviceError& error) {
        const QString text = StartupErrorText(QCoreApplication::applicationFilePath(), "EMCIDeviceError",
                                              QString::fromLocal8Bit(error.what()));
        // First as one line on standard error: started from a terminal, or
        // with no display anyone looks at, the box alone may go unseen.
        std::cerr << "tavimo: " << QString(text).replace('\n', ' ').toLocal8Bit().constData() << std::endl;
        QMessageBox box(QMessageBox::Critical, "Application Error", text, QMessageBox::Ok);
        box.setObjectName("ApplicationErrorBox");
        UsePlainButtons(box);
        box.exec();
        return 1;
    }
    form->show();
    app.exec();
    return 0;
}

}  // namespace tavimo
