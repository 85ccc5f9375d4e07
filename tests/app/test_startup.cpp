// Start-up with the clips: an unusable clip stops the game with an error box; missing sound hardware does not.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif

#include "flow/program.h"
#include "support/button_icon_style.h"
#include "support/sound_clips.h"
#include "ui/UnitFormMain.h"
#include "app/application.h"
#include "sound/sdl_library.h"
#include "sound/media_player.h"

namespace tavimo {
namespace {

using namespace tavimo::testing;

// What the user saw while RunTavimo ran.
struct Seen {
    QString title, text;
    bool mainWindowShown = false;
    bool okHadIcon = true;
    std::string stderrBeforeBox; // what the program had written to stderr by the time the box was up
};

bool AnyMainWindowVisible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormMain*>(w) && w->isVisible())
            return true;
    return false;
}

TFormMain* TheMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TFormMain*>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// Runs the program; `onScreen` is called once the first modal box or the
// main window is up, and must close it.
int RunWith(const std::function<void()>& onScreen)
{
    // A timer object, not a function that re-posts itself: one that held
    // itself would never be freed.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&poll, &onScreen] {
        if (QApplication::activeModalWidget() || TheMainWindow()) {
            poll.stop();
            onScreen();
        }
    });
    poll.start();
    return RunTavimo(*qApp);
}

struct BrokenClip {
    const char* label;
    const char* name;
    int kind; // 0 missing, 1 empty, 2 garbage, 3 far too large (sparse)
    const char* layerText;
    friend void PrintTo(const BrokenClip& c, std::ostream* os) { *os << c.label; }
};

class StartupError : public ::testing::TestWithParam<BrokenClip> {};

TEST_P(StartupError, ShowsTheErrorBoxAndExitsWithOne)
{
    const BrokenClip& c = GetParam();
    ClipFolder folder;
    if (c.kind == 0)
        QFile::remove(folder.Path(c.name));
    else if (c.kind == 1)
        WriteBytes(folder.Path(c.name), {});
    else if (c.kind == 2)
        WriteBytes(folder.Path(c.name), std::vector<std::uint8_t>(500, 0x5A));
    else
        std::filesystem::resize_file(NativePath(folder.Path(c.name)), std::uintmax_t{3} << 30);

    Seen seen;
    StyleWithButtonIcons style; // as some desktops have it
    ::testing::internal::CaptureStderr();
    const int rc = RunWith([&seen] {
        seen.stderrBeforeBox = ::testing::internal::GetCapturedStderr();
        seen.mainWindowShown = AnyMainWindowVisible();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.okHadIcon = !box->button(QMessageBox::Ok)->icon().isNull();
            box->accept();
        } else if (TFormMain* form = TheMainWindow()) {
            form->close();
        }
    });

    EXPECT_EQ(rc, 1);
    EXPECT_EQ(seen.title, "Application Error");
    EXPECT_TRUE(seen.text.contains("EMCIDeviceError")) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()))
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(QDir::toNativeSeparators(QString("sound/") + c.name))) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(c.layerText)) << seen.text.toStdString();
    EXPECT_FALSE(seen.mainWindowShown);
    EXPECT_FALSE(AnyMainWindowVisible());
    EXPECT_FALSE(seen.okHadIcon) << "a plain OK button";
    // The same text, as one line, before the box.
    const std::string line = "tavimo: " + seen.text.replace('\n', ' ').toStdString() + "\n";
    EXPECT_NE(seen.stderrBeforeBox.find(line), std::string::npos) << seen.stderrBeforeBox;
}

INSTANTIATE_TEST_SUITE_P(
    EachClip, StartupError,
    ::testing::Values(BrokenClip{"MusicMissing", "bkani.mid", 0, "No such file or directory"},
                      BrokenClip{"MusicEmpty", "bkani.mid", 1, "empty"},
                      BrokenClip{"MusicGarbage", "bkani.mid", 2, "Not a MIDI file"},
                      BrokenClip{"MusicHuge", "bkani.mid", 3, "The file is too large"},
                      BrokenClip{"StartMissing", "start.wav", 0, "No such file or directory"},
                      BrokenClip{"StartEmpty", "start.wav", 1, "empty"},
                      BrokenClip{"StartGarbage", "start.wav", 2, "WAVE"},
                      BrokenClip{"ClearMissing", "win.wav", 0, "No such file or directory"},
                      BrokenClip{"ClearEmpty", "win.wav", 1, "empty"},
                      BrokenClip{"ClearGarbage", "win.wav", 2, "WAVE"},
                      BrokenClip{"ClearHuge", "win.wav", 3, "The file is too large"}),
    [](const auto& info) { return std::string(info.param.label); });

// Starts the game, plays a little with every sound switched on, and quits
// from inside the message loop. Returns the program's exit code.
int StartPlayAndQuit()
{
    return RunWith([] {
        TFormMain* form = TheMainWindow();
        if (!form)
            return;
        form->NSback->trigger(); // music on
        form->TBStartClick();
        for (int i = 0; i < 60; ++i)
            form->Timer1Timer();
        form->NSback->trigger(); // and off again
        form->TBQuitClick();
    });
}

TEST(Startup, GoodClipsStartTheGameAndItRuns)
{
    ClipFolder folder;
    Program.SeedOverride = 3;
    EXPECT_EQ(StartPlayAndQuit(), 0);
    Program.SeedOverride.reset();
}

// Whether the process has the audio library mapped, where that can be seen.
bool AudioLibraryMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2") != std::string::npos)
            return true;
    return false;
}

// Start-up reads and checks the clips but loads no sound code: the audio
// library comes with the first sound played. A process of its own, so that
// no earlier test has loaded it.
TEST(Startup, TheWindowComesUpWithoutTheAudioLibrary)
{
    EXPECT_EXIT(
        {
            ClipFolder folder;
            bool atStart = true;
            bool mappedAtStart = false;
            bool afterFirstSound = false;
            const int rc = RunWith([&] {
                TFormMain* form = TheMainWindow();
                if (!form)
                    return;
                atStart = sdl::Loaded();
                mappedAtStart = sdl::LoadsLate() && AudioLibraryMapped();
                form->TBStartClick(); // plays the start sound
                afterFirstSound = sdl::Loaded();
                form->TBQuitClick();
            });
            std::fprintf(stderr, "rc=%d at start %d (mapped %d), after the first sound %d\n", rc, atStart,
                         mappedAtStart, afterFirstSound);
            std::_Exit(rc == 0 && !atStart && !mappedAtStart && afterFirstSound ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Lacking sound hardware or a SoundFont costs the sound, never the game:
// it starts, runs and ends normally after one line on standard error.
// Each case runs in a process of its own, as the audio layer opens once.
struct Fallback {
    const char* label;
    const char* variable;
    const char* value;
    const char* said;
    friend void PrintTo(const Fallback& c, std::ostream* os) { *os << c.label; }
};

class SoundFallback : public ::testing::TestWithParam<Fallback> {};

TEST_P(SoundFallback, GameRunsSilentlyAfterOneLine)
{
    const Fallback& f = GetParam();
#ifdef _WIN32
    if (std::string_view(f.label) == "NoMidiDevice" && midiOutGetNumDevs() > 0)
        GTEST_SKIP() << "this machine has a MIDI output device";
#endif
    EXPECT_EXIT(
        {
            qputenv(f.variable, f.value);
            ClipFolder folder;
            ::testing::internal::CaptureStderr();
            const int rc = StartPlayAndQuit();
            const std::string err = ::testing::internal::GetCapturedStderr();
            int lines = 0;
            for (std::size_t at = err.find("tavimo: "); at != std::string::npos; at = err.find("tavimo: ", at + 1))
                ++lines;
            std::fprintf(stderr, "rc=%d lines=%d\n%s", rc, lines, err.c_str());
            std::fflush(stderr);
            std::_Exit(rc == 0 && lines == 1 && err.find(f.said) != std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

const Fallback kFallbacks[] = {
#ifndef _WIN32 // Windows plays MIDI on its own device and needs no SoundFont
    {"NoSoundFont", "SDL_SOUNDFONTS", "/nonexistent/none.sf2", "no SoundFont"},
#endif
    {"NoSoundDevice", "SDL_AUDIODRIVER", "no-such-driver", "no sound device"},
#ifdef _WIN32 // as under Wine: sound, but no MIDI output device for the music
    {"NoMidiDevice", "SDL_AUDIODRIVER", "dummy", "no MIDI output device"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Environments, SoundFallback, ::testing::ValuesIn(kFallbacks),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tavimo
