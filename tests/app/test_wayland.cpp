// The real game on a real Wayland compositor (weston, headless): natively, at scale 1 and 2, and which platform it starts on.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include "desktop/build_settings.h"
#include "support/image_fuzz.h"
#include "tests/app/display_servers.h"

namespace tavimo {
namespace {

using Variables = std::vector<std::pair<QString, QString>>;

// The game, started with the protocol it speaks written to standard error (WAYLAND_DEBUG).
class Game {
public:
    Game(const Weston& weston, const Variables& set, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                                 "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "QT_SCALE_FACTOR"})
            env.remove(name);
        env.insert("XDG_RUNTIME_DIR", weston.RuntimeDir());
        env.insert("WAYLAND_DEBUG", "client");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("HOME", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.path() + "/.config");
        env.insert("XDG_DATA_HOME", home_.path() + "/.local/share");
#ifdef TAVIMO_TEST_FONTS_CONF
        env.insert("FONTCONFIG_FILE", TAVIMO_TEST_FONTS_CONF);
#endif
        for (const auto& [name, value] : set)
            env.insert(name, QString(value).replace("SOCKET", weston.Socket()));
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(home_.path());
        process_.start(TAVIMO_PROGRAM, arguments);
        process_.waitForStarted();
    }

    ~Game()
    {
        process_.kill();
        process_.waitForFinished();
    }

    // Waits until the window has shown its first picture: true if it has, within 20 s.
    bool WaitForWindow()
    {
        static const QRegularExpression drawn(R"(-> wl_surface@\d+\.attach\(wl_buffer@\d+[^\n]*\n(?:[^\n]*\n)*?[^\n]*-> wl_surface@\d+\.commit\(\))");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000 && process_.state() == QProcess::Running) {
            process_.waitForReadyRead(100);
            log_ += QString::fromLocal8Bit(process_.readAllStandardError());
            if (log_.contains("set_title(") && drawn.match(log_).hasMatch()) {
                process_.waitForReadyRead(300); // the picture drawn, the compositor shows it
                log_ += QString::fromLocal8Bit(process_.readAllStandardError());
                return true;
            }
        }
        log_ += QString::fromLocal8Bit(process_.readAllStandardError());
        log_ += QString("\n(exit %1)").arg(process_.state() == QProcess::Running ? -1 : process_.exitCode());
        return false;
    }

    // The numbers of the last request `request` in the protocol, e.g. "set_max_size".
    QList<int> Last(const QString& request) const
    {
        const QRegularExpression call("-> [a-z_]+@\\d+\\." + request + "\\(([^)]*)\\)");
        QList<int> numbers;
        for (auto it = call.globalMatch(log_); it.hasNext();) {
            numbers.clear();
            const QString arguments = it.next().captured(1);
            static const QRegularExpression number(R"((?:^|, )(-?\d+)(?=,|$))");
            for (auto n = number.globalMatch(arguments); n.hasNext();)
                numbers << n.next().captured(1).toInt();
        }
        return numbers;
    }

    // Waits until the game has run for a second and a half after Qt loaded its platform (the
    // game's plugin messages asked for): the name of that platform, or empty if it ended before.
    QString WaitForPlatform()
    {
        static const QRegularExpression loaded(R"(Successfully loaded Qt platform plugin \"([a-z0-9-]+)\")");
        QElapsedTimer waited;
        waited.start();
        QString platform;
        while (waited.elapsed() < 20000 && process_.state() == QProcess::Running) {
            process_.waitForReadyRead(100);
            log_ += QString::fromLocal8Bit(process_.readAllStandardError());
            if (const auto match = loaded.match(log_); match.hasMatch() && platform.isEmpty()) {
                platform = match.captured(1);
                waited.restart();
            }
            if (!platform.isEmpty() && waited.elapsed() > 1500)
                return platform;
        }
        log_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return {};
    }

    // What the game or Qt said beside the protocol and the plugin messages asked for: warnings.
    QStringList Warnings() const
    {
        QStringList warnings;
        for (const QString& line : log_.split('\n', Qt::SkipEmptyParts))
            if (!line.startsWith('[') && !line.startsWith("qt.qpa.plugin:"))
                warnings << line;
        return warnings;
    }

    const QString& Log() const { return log_; }
    bool Running() const { return process_.state() == QProcess::Running; }

private:
    QTemporaryDir home_;
    QProcess process_;
    QString log_;
};

// The window on weston at the output's scale: natively, at its fixed size, with its title and id,
// drawn at the compositor's scale and looking as on X11.
class OnWeston : public ::testing::TestWithParam<int> {};

TEST_P(OnWeston, WindowAppearsNativelyAtItsSizeAndScale)
{
    const int scale = GetParam();
    Weston weston(scale);
    ASSERT_TRUE(weston.Ready());
    // A Wayland session without X: the game runs natively, as Qt 6 would.
    Game game(weston, {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "SOCKET"}});
    ASSERT_TRUE(game.WaitForWindow()) << game.Log().right(2000).toStdString();

    EXPECT_TRUE(game.Log().contains("set_title(\"Tavimo\")"));
    EXPECT_TRUE(game.Log().contains(QString("set_app_id(\"%1\")").arg(settings::kApplicationId)));
    // A fixed size: the least and the greatest size the same, the client area's.
    EXPECT_EQ(game.Last("set_min_size"), (QList<int>{401, 462}));
    EXPECT_EQ(game.Last("set_max_size"), (QList<int>{401, 462}));
    // Drawn at the compositor's scale: the buffer holds scale x scale pixels a point.
    EXPECT_EQ(game.Last("set_buffer_scale"), QList<int>{scale});
    const QList<int> geometry = game.Last("set_window_geometry"); // x, y, width, height in points
    const QList<int> buffer = game.Last("create_buffer");         // offset, width, height, stride, format
    ASSERT_EQ(geometry.size(), 4);
    ASSERT_GE(buffer.size(), 3);
    EXPECT_EQ(buffer[1], geometry[2] * scale);
    EXPECT_EQ(buffer[2], geometry[3] * scale);

#ifdef TAVIMO_TEST_FONTS_CONF
    // The client area as the compositor shows it, against the X11 (offscreen) reference, drawn
    // with the same fonts.
    const QImage shot = weston.Screenshot().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    const QRgb background = shot.pixel(0, 0);
    QRect window;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != background)
                window |= QRect(x, y, 1, 1);
    // Qt's own title bar and frame: 30 points above the client area, 3 on the other sides.
    const QImage client = shot.copy(window.x() + 3 * scale, window.y() + 30 * scale, 401 * scale, 462 * scale);
    const QImage reference(QString(TAVIMO_REFERENCE_DIR "/window-before-first-game@%1x.png").arg(scale));
    ASSERT_FALSE(reference.isNull());
    // The same allowance as the X11 references: exact at scale 1.
    const testing::Fuzz allowed = testing::AllowedAtRatio(scale);
    const testing::ImageDifference d = testing::Differences(client, reference, allowed);
    if (!d.Within(allowed))
        client.save(QString(TAVIMO_OUTPUT_DIR "/weston-window@%1x.png").arg(scale));
    EXPECT_TRUE(d.Within(allowed)) << "the window on weston differs from the reference in " << d.differing
                                   << " pixels, by up to " << d.largest << " steps; it is in " TAVIMO_OUTPUT_DIR;
#endif
}

INSTANTIATE_TEST_SUITE_P(Scale, OnWeston, ::testing::Values(1, 2), [](const auto& info) {
    return "Scale" + std::to_string(info.param);
});

// Which platform the game starts on in each kind of session: as Qt 6 would, without a warning
// for a platform that cannot start. "SOCKET" stands for the test's compositor, "X" for its X server.
struct Session {
    const char* label;
    Variables env;
    QStringList arguments;
    bool withX;
    const char* platform; // where the game must run
    friend void PrintTo(const Session& c, std::ostream* os) { *os << c.label; }
};

class StartsWhereQtWould : public ::testing::TestWithParam<Session> {};

TEST_P(StartsWhereQtWould, OnThePlatformQtWouldChooseWithoutWarnings)
{
    Weston weston(1);
    ASSERT_TRUE(weston.Ready());
    std::optional<Xvfb> x;
    Variables env = GetParam().env;
    env.push_back({"QT_LOGGING_RULES", "qt.qpa.plugin.debug=true"});
    if (GetParam().withX) {
        x.emplace();
        ASSERT_FALSE(x->Display().isEmpty());
        env.push_back({"DISPLAY", x->Display()});
    }
    Game game(weston, env, GetParam().arguments);
    EXPECT_EQ(game.WaitForPlatform(), GetParam().platform) << game.Log().right(3000).toStdString();
    EXPECT_EQ(game.Warnings(), QStringList()) << game.Log().right(3000).toStdString();
    EXPECT_FALSE(game.Log().contains("Could not")) << "a platform that cannot start was tried";
    if (QString(GetParam().platform) == "wayland") {
        EXPECT_TRUE(game.Log().contains("set_title(\"Tavimo\")"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Program, StartsWhereQtWould,
    ::testing::Values(
        // The Wayland session of GNOME, without X: natively, as Qt 6 runs there.
        Session{"GnomeWaylandWithoutX", {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"WAYLAND_DISPLAY", "SOCKET"}}, {}, false, "wayland"},
        Session{"KdeWaylandWithX", {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}, {"WAYLAND_DISPLAY", "SOCKET"}}, {}, true, "wayland"},
        Session{"NoSessionTypeCompositorNamed", {{"WAYLAND_DISPLAY", "SOCKET"}}, {}, false, "wayland"},
        Session{"X11SessionWaylandChosen", {{"XDG_SESSION_TYPE", "x11"}, {"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "SOCKET"}}, {}, false, "wayland"},
        Session{"OptionBeatsEnvironment", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "SOCKET"}}, {"-platform", "wayland"}, false, "wayland"},
        Session{"XChosenInWaylandSession", {{"XDG_SESSION_TYPE", "wayland"}, {"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "SOCKET"}}, {}, true, "xcb"},
        // No compositor but X: to X at once, without Qt's warnings for Wayland first.
        Session{"WaylandSessionNoCompositorWithX", {{"XDG_SESSION_TYPE", "wayland"}}, {}, true, "xcb"},
        Session{"WaylandListNoCompositorWithX", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", "gone"}}, {}, true, "xcb"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tavimo
