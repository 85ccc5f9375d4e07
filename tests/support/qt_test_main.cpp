// The entry of every Qt test program: headless and silent unless told otherwise, one application object.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// GoogleTest captures output in a file in the temporary folder, named through the system's 8-bit
// code page, which cannot name every folder (C:\users\张三\...). The same folder by its short
// name, which can, is given where needed; failing that, a folder beside the test program.
void TemporaryFolderGoogleTestCanName()
{
    const QString temp = QDir::toNativeSeparators(QDir::tempPath());
    if (QString::fromLocal8Bit(temp.toLocal8Bit()) == temp)
        return;
    wchar_t shortName[MAX_PATH];
    const DWORD length = GetShortPathNameW(reinterpret_cast<const wchar_t*>(temp.utf16()), shortName, MAX_PATH);
    QString named = length > 0 && length < MAX_PATH ? QString::fromWCharArray(shortName, static_cast<int>(length)) : QString();
    if (named.isEmpty() || QString::fromLocal8Bit(named.toLocal8Bit()) != named) {
        named = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/temp");
        QDir().mkpath(named);
    }
    SetEnvironmentVariableW(L"TMP", reinterpret_cast<const wchar_t*>(named.utf16()));
    SetEnvironmentVariableW(L"TEMP", reinterpret_cast<const wchar_t*>(named.utf16()));
}

// A crash on any thread ends the program with the crash's code, so that the run fails: Wine would
// start its debugger instead, print a backtrace and end the program with exit code 0.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* crash)
{
    const DWORD code = crash->ExceptionRecord->ExceptionCode;
    std::fprintf(stderr, "crashed: exception 0x%08lx at %p\n", code, crash->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Empties one of Qt's test folders (never anything else: an empty name would be the working folder).
void EmptyTestFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    if (QStandardPaths::isTestModeEnabled() && folder.contains("/qttest"))
        QDir(folder).removeRecursively();
}
#endif

// Every test starts with no settings (the sound switches a window keeps) left by the one before it
// in the same program: in the run's home, and in Qt's test folders under it.
class FreshConfig final : public ::testing::EmptyTestEventListener {
public:
    explicit FreshConfig(QString home) : home_(std::move(home)) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
#ifdef _WIN32
        // Windows reads neither HOME nor XDG_*: the settings live in Qt's test folder for them.
        EmptyTestFolder(QStandardPaths::AppConfigLocation);
#else
        QDir(home_ + "/.config").removeRecursively();
        QDir(home_ + "/.qttest/config").removeRecursively();
#endif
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
#ifdef _WIN32
    // There the folders come from the user's profile: Qt's test folders in it keep the tester's
    // own apart, and each run starts without what the last one left.
    QStandardPaths::setTestModeEnabled(true);
    SetUnhandledExceptionFilter(EndOnCrash);
#endif
    QApplication app(argc, argv);
#ifdef _WIN32
    EmptyTestFolder(QStandardPaths::AppDataLocation);
    EmptyTestFolder(QStandardPaths::AppConfigLocation);
    TemporaryFolderGoogleTestCanName();
#endif
    const int rc = RUN_ALL_TESTS();
#ifdef TAVIMO_TEST_DISK_AUDIO
    std::remove(soundFile.c_str());
#endif
    return rc;
}
