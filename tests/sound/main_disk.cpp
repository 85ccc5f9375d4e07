// Test entry that sends all sound to a file through SDL's disk driver, so tests can hear it.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "disk_output.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display and no sound
    // SDL reads these when the audio layer opens; one file per process.
    const std::string file = QDir::tempPath().toStdString() + "/tavimo-sound-"
                             + std::to_string(QCoreApplication::applicationPid()) + ".raw";
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(file));
    tavimo::testing::DiskOutputFile() = file;
    QApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::remove(file.c_str());
    return rc;
}
