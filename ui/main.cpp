// Program entry: the application, its main window, and the message loop.
#include <QApplication>

#include "ui/application.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return tavimo::RunTavimo(app);
}
