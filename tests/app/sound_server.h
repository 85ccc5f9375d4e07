// A sound server of the test's own: PulseAudio with one null sink (private runtime folder, no
// autospawn), and a recorder on the sink's monitor that tells whether anything was heard.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tavimo::testing {

class SoundServer {
public:
    static constexpr const char* kSink = "tavimo_test";

    SoundServer()
    {
        QDir(dir_.path()).mkpath("run");
        QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir_.path()).mkpath("home");
        QFile config(dir_.filePath("client.conf"));
        if (config.open(QIODevice::WriteOnly))
            config.write("autospawn = no\n"); // a server killed by the test stays gone
    }
    ~SoundServer()
    {
        Continue();
        Kill();
    }

    QString RuntimeDir() const { return dir_.filePath("run"); }

    // What a client of this server needs in its environment.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", RuntimeDir());
        env.insert("PULSE_RUNTIME_PATH", RuntimeDir() + "/pulse");
        env.insert("PULSE_SERVER", "unix:" + RuntimeDir() + "/pulse/native");
        env.insert("PULSE_CLIENTCONFIG", dir_.filePath("client.conf"));
        env.insert("PULSE_SINK", kSink);
        env.insert("SDL_AUDIODRIVER", "pulseaudio");
        return env;
    }
    // The same, in this process (before its audio layer first opens).
    void UseInThisProcess() const
    {
        const QProcessEnvironment env = Environment();
        for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_SERVER", "PULSE_CLIENTCONFIG",
                                 "PULSE_SINK", "SDL_AUDIODRIVER"})
            qputenv(name, env.value(name).toLocal8Bit());
    }

    // Starts the server and returns once it answers.
    bool Start()
    {
        const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
        if (pulseaudio.isEmpty()) {
            ADD_FAILURE() << "pulseaudio is not installed (scripts/install-deps.sh installs it)";
            return false;
        }
        QProcessEnvironment env = Environment();
        env.insert("HOME", dir_.filePath("home"));
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(pulseaudio, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                   "--disallow-module-loading", "--log-target=stderr", "-L",
                                   "module-native-protocol-unix auth-anonymous=1", "-L",
                                   QString("module-null-sink sink_name=%1 rate=44100 channels=2").arg(kSink)});
        for (int i = 0; i < 200 && server_.state() != QProcess::NotRunning; ++i) {
            if (Ask({"info"}))
                return true;
            QThread::msleep(50);
        }
        ADD_FAILURE() << "pulseaudio did not start: " << server_.readAll().toStdString();
        return false;
    }
    void Kill()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.kill();
        server_.waitForFinished(10000);
    }
    void Stop() { Signal(SIGSTOP); }
    void Continue() { Signal(SIGCONT); }

private:
    void Signal(int signal)
    {
        if (server_.state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(server_.processId()), signal);
    }
    bool Ask(const QStringList& arguments)
    {
        QProcess pactl;
        pactl.setProcessEnvironment(Environment());
        pactl.start("pactl", arguments);
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcess server_;
};

// parec on the sink's monitor: what the sink played, as 16-bit stereo samples.
class SinkRecorder {
public:
    explicit SinkRecorder(const SoundServer& server)
    {
        recorder_.setProcessEnvironment(server.Environment());
        recorder_.start("parec", {QString("--device=%1.monitor").arg(SoundServer::kSink), "--raw", "--format=s16le",
                                  "--rate=44100", "--channels=2", "--latency-msec=20"});
        if (!recorder_.waitForStarted(5000))
            ADD_FAILURE() << "parec did not start (pulseaudio-utils): " << recorder_.errorString().toStdString();
        // Streaming once the first samples (of silence) arrive.
        for (int i = 0; i < 100 && Read().isEmpty(); ++i)
            recorder_.waitForReadyRead(100);
    }
    ~SinkRecorder()
    {
        recorder_.kill();
        recorder_.waitForFinished(5000);
    }

    // Marks the present: Heard() looks only at what comes after it.
    void Mark()
    {
        Read();
        from_ = recorded_.size() - recorded_.size() % 4; // whole frames
    }
    // Whether a sound louder than a whisper reached the sink since the mark, waiting up to `ms`.
    bool Heard(int ms = 5000)
    {
        for (int waited = 0; waited <= ms; waited += 50) {
            Read();
            const auto* samples = reinterpret_cast<const std::int16_t*>(recorded_.constData() + from_);
            const qsizetype count = (recorded_.size() - from_) / 2;
            int loud = 0;
            for (qsizetype i = 0; i < count; ++i)
                if (std::abs(samples[i]) > 500 && ++loud > 200)
                    return true;
            recorder_.waitForReadyRead(50);
        }
        return false;
    }

private:
    const QByteArray& Read()
    {
        recorded_ += recorder_.readAllStandardOutput();
        return recorded_;
    }

    QProcess recorder_;
    QByteArray recorded_;
    qsizetype from_ = 0;
};

}  // namespace tavimo::testing
