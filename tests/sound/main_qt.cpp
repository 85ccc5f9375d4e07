// Test entry for the sound tests that need an application object (offscreen).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display and no sound
    // Children of death tests start afresh (a new process), so each gets an
    // audio layer of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Headless by default; a test environment may choose otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
