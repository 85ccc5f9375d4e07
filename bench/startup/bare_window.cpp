// The floor for start-up figures: an empty Qt window of the game's client size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.setFixedSize(401, 462); // the game's client area
    window.show();
    return app.exec();
}
