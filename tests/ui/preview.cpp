// Shows the About dialog over a stand-in main window and saves a picture of it.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/dialogs/UnitFormAbout.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png [zoom [dark]]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int zoom = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1; // enlarged, pixel for pixel
    if (argc > 3 && QByteArray(argv[3]) == "dark") {
        // A dark colour scheme as desktop themes give one: light text on a near-black window.
        app.setStyle("fusion");
        QPalette dark = app.palette();
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            dark.setColor(role, QColor(34, 32, 32));
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(230, 230, 230));
        app.setPalette(dark);
    }

    QWidget owner;
    owner.setFixedSize(401, 462);
    owner.show();

    tavimo::TFormAbout about(&owner);
    bool saved = false;
    QTimer::singleShot(300, &about, [&] {
        const QImage shot = about.grab().toImage();
        saved = shot.scaled(shot.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(out);
        about.close();
    });
    about.exec();
    return saved ? 0 : 1;
}
