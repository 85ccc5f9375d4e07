// The entry of every Qt test program: headless and silent unless told otherwise, one application object.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Every test starts with no settings (the sound switches a window keeps) left by the one before it
// in the same program: in the run's home, and in Qt's test folders under it.
class FreshConfig final : public ::testing::EmptyTestEventListener {
public:
    explicit FreshConfig(QString home) : home_(std::move(home)) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        QDir(home_ + "/.config").removeRecursively();
        QDir(home_ + "/.qttest/config").removeRecursively();
    }

private:
    QString home_;
};

}  // namespace

// Programs built with TAVIMO_TEST_SCALE_FACTOR see a screen that scales; with
// TAVIMO_TEST_DISK_AUDIO their sound goes to a file, so that tests can hear it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display and no sound
    // Children of death tests start afresh (a new process), so each gets an audio layer of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TAVIMO_TEST_DISK_AUDIO
    // SDL reads these when the audio layer opens; one file per process.
    const std::string soundFile = QDir::tempPath().toStdString() + "/tavimo-sound-"
                                  + std::to_string(QCoreApplication::applicationPid()) + ".raw";
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(soundFile));
#else
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
#endif
#ifdef TAVIMO_TEST_FONTS_CONF
    // Only the fonts the game's packages install: pixel checks and reference images depend on them.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", TAVIMO_TEST_FONTS_CONF);
#endif
#ifdef TAVIMO_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TAVIMO_TEST_SCALE_FACTOR);
#endif
    // Whatever a test leaves in the data and config folders (records of finished games, sound switches) stays in a
    // home of this run, never the tester's own: also Qt's test folders, which the window tests use,
    // so that test programs running side by side keep theirs apart.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshConfig(home.path()));
    QApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
#ifdef TAVIMO_TEST_DISK_AUDIO
    std::remove(soundFile.c_str());
#endif
    return rc;
}
