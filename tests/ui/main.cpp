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
    // Games that end keep their times: in a folder of this run, not the tester's own.
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
#ifdef TAVIMO_TEST_FONTS_CONF
    // The fonts the game's packages install and no others: the reference images depend on them.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", TAVIMO_TEST_FONTS_CONF);
#endif
#ifdef TAVIMO_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TAVIMO_TEST_SCALE_FACTOR); // a screen that scales
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
