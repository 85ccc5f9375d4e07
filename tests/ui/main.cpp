// Test runner for the main-window tests: one QApplication for all of them.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless unless told otherwise, also when CTest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy"); // the window opens its clips
    // Games that end keep their times: in Qt's test folders (the window fixture turns them on),
    // under a home of this run so that test programs running side by side keep theirs apart.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
#ifdef TAVIMO_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TAVIMO_TEST_SCALE_FACTOR); // a screen that scales
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
