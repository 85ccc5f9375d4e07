// The game on a real sound server (PulseAudio with a null sink, started by the test): its sounds
// heard on the sink, heard again after the server was killed and started anew, and quitting that
// never waits for a server that stopped answering.
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "display_servers.h"
#include "sound/media_player.h"
#include "sound/mixer.h"
#include "sound_server.h"
#include "support/sound_clips.h"

namespace tavimo {
namespace {

using namespace tavimo::testing;

// In this process: the mixer on the test's server, closed at the end so that the next test opens it afresh.
TEST(SoundServer, SoundsAreHeardAndComeBackWithTheNextSoundAfterTheServerRestarts)
{
    SoundServer server;
    ASSERT_TRUE(server.Start());
    server.UseInThisProcess();
    ClipFolder folder;
    TMediaPlayer startsound("sound\\start.wav"), WinSound("sound\\win.wav");
    startsound.Open();
    WinSound.Open();

    // Whether the whole of a clip played reached the sink.
    const auto heard = [](SinkRecorder& sink, TMediaPlayer& clip) {
        sink.Mark();
        clip.Play();
        const bool loud = sink.Heard();
        EXPECT_TRUE(WaitUntil([&] { return !clip.IsSounding(); }));
        return loud;
    };
    ::testing::internal::CaptureStderr();
    {
        SinkRecorder sink(server);
        EXPECT_TRUE(heard(sink, startsound)) << "the start sound";
        EXPECT_TRUE(heard(sink, WinSound)) << "the clearing sound";
    }

    server.Kill();
    Pause(500); // the client sees its connection close
    ASSERT_TRUE(server.Start());
    SinkRecorder sink(server);
    EXPECT_TRUE(heard(sink, WinSound)) << "the next clearing sound after the restart";
    EXPECT_TRUE(heard(sink, WinSound)) << "and the one after it";
    const std::string err = ::testing::internal::GetCapturedStderr();
    int lines = 0;
    for (std::size_t at = err.find("tavimo: "); at != std::string::npos; at = err.find("tavimo: ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << err;
    EXPECT_NE(err.find("lost the sound device"), std::string::npos) << err;
    mixer::Close();
}

// Music playing when the server goes stays silent until it is played again (the next game or its
// next replay), and then starts from the top on the new server.
TEST(SoundServer, MusicThatWasPlayingStartsAgainAtItsNextPlay)
{
    SoundServer server;
    ASSERT_TRUE(server.Start());
    server.UseInThisProcess();
    ClipFolder folder;
    if (!mixer::HasMidi())
        GTEST_SKIP() << "no MIDI synthesiser or SoundFont here";
    TMediaPlayer backsound("sound\\bkani.mid");
    backsound.Open();
    {
        SinkRecorder sink(server);
        sink.Mark();
        backsound.Play();
        ASSERT_TRUE(WaitUntil([&] { return !backsound.IsLoading(); }, std::chrono::seconds(15)));
        EXPECT_TRUE(sink.Heard()) << "the music";
    }
    ::testing::internal::CaptureStderr();
    server.Kill();
    Pause(500);
    ASSERT_TRUE(server.Start());
    SinkRecorder sink(server);
    sink.Mark();
    backsound.Play(); // the music divider's replay, or the next game
    ASSERT_TRUE(WaitUntil([&] { return !backsound.IsLoading(); }, std::chrono::seconds(15)));
    EXPECT_TRUE(backsound.IsSounding());
    EXPECT_TRUE(sink.Heard()) << "the music on the new server";
    ::testing::internal::GetCapturedStderr();
    mixer::Close();
}

// The game started before the sound server: one line, then the first sound once the server runs.
TEST(SoundServer, AServerThatComesAfterTheGameIsFoundByALaterSound)
{
    SoundServer server; // not started yet
    server.UseInThisProcess();
    ClipFolder folder;
    TMediaPlayer WinSound("sound\\win.wav");
    WinSound.Open();
    ::testing::internal::CaptureStderr();
    WinSound.Play();
    EXPECT_FALSE(WinSound.IsSounding()) << "no server, no device";
    WinSound.Play();
    ASSERT_TRUE(server.Start());
    Pause(static_cast<int>(mixer::kRetryInterval.count()) + 100); // a try at most once a second
    SinkRecorder sink(server);
    sink.Mark();
    WinSound.Play();
    EXPECT_TRUE(sink.Heard()) << "the first clearing sound once the server runs";
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("tavimo: "), err.rfind("tavimo: ")) << "one line, not one per sound: " << err;
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
    mixer::Close();
}

// The real game under an X server of the test's own, played on the test's sound server.
class GameOnSoundServer : public ::testing::Test {
protected:
    bool StartGame()
    {
        if (!server_.Start() || xvfb_.Display().isEmpty())
            return false;
        QProcessEnvironment env = server_.Environment();
        env.insert("DISPLAY", xvfb_.Display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", home_.path());
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.remove("WAYLAND_DISPLAY");
        game_.setProcessEnvironment(env);
        game_.setWorkingDirectory(QDir::currentPath()); // the clips' folder
        game_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game_.start(TAVIMO_PROGRAM, {"--seed", "5"});
        return game_.waitForStarted(10000) && Keys({"search", "--sync", "--onlyvisible", "--name", "^Tavimo$",
                                                    "windowfocus", "--sync"});
    }
    bool Keys(const QStringList& arguments)
    {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", xvfb_.Display());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", arguments);
        const bool done = xdotool.waitForFinished(20000) && xdotool.exitCode() == 0;
        if (!done)
            ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << ": " << xdotool.errorString().toStdString();
        return done;
    }
    // Starts a game and hears its start sound: the game holds the sound device now.
    void StartAGameAndHearIt()
    {
        SinkRecorder sink(server_);
        sink.Mark();
        ASSERT_TRUE(Keys({"key", "F2"}));
        EXPECT_TRUE(sink.Heard()) << "the start sound, in the game";
    }
    ~GameOnSoundServer() override
    {
        game_.kill();
        game_.waitForFinished(5000);
    }

    ClipFolder folder_;
    QTemporaryDir home_;
    SoundServer server_;
    Xvfb xvfb_;
    QProcess game_;
};

TEST_F(GameOnSoundServer, QuitWithTheServerStoppedEndsTheProcessWithinASecond)
{
    ASSERT_TRUE(StartGame());
    ASSERT_NO_FATAL_FAILURE(StartAGameAndHearIt());
    server_.Stop();
    Pause(300); // the audio thread now waits on the stopped server
    QElapsedTimer ending;
    ending.start();
    ASSERT_TRUE(Keys({"key", "ctrl+q"}));
    ASSERT_TRUE(game_.waitForFinished(5000)) << "still running 5 s after Quit";
    EXPECT_LT(ending.elapsed(), 1000);
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game_.exitCode(), 0);
}

// The server stops before the game's first sound: the sound waits kOpenWait at most for it, the
// window goes on, and Quit ends the process as quickly as ever.
TEST_F(GameOnSoundServer, AServerStoppedBeforeTheFirstSoundHoldsUpNeitherTheWindowNorQuit)
{
    ASSERT_TRUE(StartGame());
    server_.Stop();
    ASSERT_TRUE(Keys({"key", "F2"}));
    Pause(static_cast<int>(mixer::kOpenWait.count()) + 200);
    QElapsedTimer ending;
    ending.start();
    ASSERT_TRUE(Keys({"key", "ctrl+q"}));
    ASSERT_TRUE(game_.waitForFinished(5000)) << "still running 5 s after Quit";
    EXPECT_LT(ending.elapsed(), 1000);
    EXPECT_EQ(game_.exitCode(), 0);
}

TEST_F(GameOnSoundServer, TheDisplayGoingWithTheServerStoppedEndsTheProcessWithinASecond)
{
    ASSERT_TRUE(StartGame());
    ASSERT_NO_FATAL_FAILURE(StartAGameAndHearIt());
    server_.Stop();
    Pause(300);
    QElapsedTimer ending;
    ending.start();
    xvfb_.Kill();
    ASSERT_TRUE(game_.waitForFinished(5000)) << "still running 5 s after the display went";
    EXPECT_LT(ending.elapsed(), 1000);
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game_.exitCode(), 1) << "Qt's exit when the display goes";
}

}  // namespace
}  // namespace tavimo
