// Display servers of the test's own: weston headless (private runtime folder, socket of its own) and Xvfb, stopped with the test.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace tavimo {

class Weston {
public:
    // Starts weston with one output of 1024x768 pixels at `scale`. A plain background and no
    // panel, so that a screenshot shows the window alone; screenshots allowed (--debug).
    explicit Weston(int scale)
    {
        const QString weston = QStandardPaths::findExecutable("weston");
        if (weston.isEmpty()) {
            ADD_FAILURE() << "weston is not installed (scripts/install-deps.sh installs it)";
            return;
        }
        QFile config(runtimeDir_.filePath("weston.ini"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff204060\npanel-position=none\n"
                     "locking=false\nanimation=none\nstartup-animation=none\n");
        config.close();
        socket_ = QString("tavimo-test-%1").arg(QCoreApplication::applicationPid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
            env.remove(name);
        env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(weston, {"--backend=headless-backend.so", "--socket=" + socket_, "--config=" + config.fileName(),
                                "--use-pixman", "--width=1024", "--height=768", QString("--scale=%1").arg(scale),
                                "--idle-time=0", "--debug"});
        // Ready once its socket answers.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000 && process_.state() != QProcess::NotRunning) {
            if (Answers(QFile::encodeName(runtimeDir_.filePath(socket_)))) {
                ready_ = true;
                return;
            }
            QThread::msleep(50);
        }
        ADD_FAILURE() << "weston did not start: " << process_.readAll().toStdString();
    }

    ~Weston()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }

    bool Ready() const { return ready_; }
    QString RuntimeDir() const { return runtimeDir_.path(); }
    QString Socket() const { return socket_; }

    // What the output shows now, through weston's own screenshot client.
    QImage Screenshot()
    {
        QTemporaryDir shots;
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", RuntimeDir());
        env.insert("WAYLAND_DISPLAY", Socket());
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(shots.path());
        client.start(QStandardPaths::findExecutable("weston-screenshooter"), {});
        if (!client.waitForFinished(10000) || client.exitCode() != 0) {
            ADD_FAILURE() << "weston-screenshooter: " << client.readAllStandardError().toStdString();
            return {};
        }
        const QStringList files = QDir(shots.path()).entryList({"*.png"});
        return files.isEmpty() ? QImage() : QImage(shots.filePath(files.constFirst()));
    }

private:
    static bool Answers(const QByteArray& path)
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        const bool answers = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            close(fd);
        return answers;
    }

    QTemporaryDir runtimeDir_; // made with mode 0700, as a runtime folder must be
    QString socket_;
    QProcess process_;
    bool ready_ = false;
};

// An X server of the test's own, on a display number it picks itself.
class Xvfb {
public:
    Xvfb()
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty()) {
            ADD_FAILURE() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
            return;
        }
        process_.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp"});
        if (process_.waitForReadyRead(15000))
            display_ = ":" + QString::fromLatin1(process_.readLine()).trimmed();
        else
            ADD_FAILURE() << "Xvfb did not start";
    }
    ~Xvfb() { Kill(); }
    QString Display() const { return display_; }
    // Ends the server, as when a desktop session's display goes.
    void Kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QString display_;
};

}  // namespace tavimo
