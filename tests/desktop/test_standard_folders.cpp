// Where the switches and the records live: the XDG base-directory rules (a relative folder is
// ignored), no folder without an absolute home, and the switches then kept for the session.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "records/best_times.h"
#include "desktop/sound_settings.h"
#include "desktop/standard_folders.h"

namespace tavimo {
namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Sets the variables for the test's length, and back to what they were after it.
class Environment {
public:
    void Set(const char* name, const char* value)
    {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        value ? qputenv(name, value) : qunsetenv(name);
    }
    ~Environment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->set ? qputenv(it->name, it->value) : qunsetenv(it->name);
    }

private:
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

TEST(StandardFolders, FollowTheBaseDirectoryRules)
{
    const QString app = QCoreApplication::applicationName();
    const struct {
        const char* home;
        const char* config;
        const char* data;
        QString configFolder, dataFolder; // "" for none
    } cases[] = {
        {"/home/p", "/xdg/config", "/xdg/data", "/xdg/config/" + app, "/xdg/data/" + app},
        {"/home/p", nullptr, nullptr, "/home/p/.config/" + app, "/home/p/.local/share/" + app},
        {"/home/p", "", "", "/home/p/.config/" + app, "/home/p/.local/share/" + app},
        // Relative: not a base folder at all, so the one under HOME.
        {"/home/p", "relative/config", "data", "/home/p/.config/" + app, "/home/p/.local/share/" + app},
        {"/home/p/", "./config", "../data", "/home/p/.config/" + app, "/home/p/.local/share/" + app},
        {"/", nullptr, nullptr, "/.config/" + app, "/.local/share/" + app},
        // No absolute home: none, never "//.config/…" or one under the working folder.
        {nullptr, nullptr, nullptr, "", ""},
        {"", "relative", "relative", "", ""},
        {"home", nullptr, nullptr, "", ""},
        {nullptr, "/xdg/config", "/xdg/data", "/xdg/config/" + app, "/xdg/data/" + app},
    };
    for (const auto& c : cases) {
        Environment env;
        env.Set("HOME", c.home);
        env.Set("XDG_CONFIG_HOME", c.config);
        env.Set("XDG_DATA_HOME", c.data);
        const std::string label = std::string("HOME=") + (c.home ? c.home : "(unset)") + " XDG_CONFIG_HOME="
                                  + (c.config ? c.config : "(unset)") + " XDG_DATA_HOME=" + (c.data ? c.data : "(unset)");
        EXPECT_EQ(AppConfigFolder().toStdString(), c.configFolder.toStdString()) << label;
        EXPECT_EQ(AppDataFolder().toStdString(), c.dataFolder.toStdString()) << label;
        EXPECT_EQ(SoundSettings::DefaultFile().isEmpty(), c.configFolder.isEmpty()) << label;
        EXPECT_EQ(BestTimes::DefaultFile().isEmpty(), c.dataFolder.isEmpty()) << label;
    }
}

TEST(StandardFolders, WithoutAHomeTheSwitchesAreKeptForTheSessionWithOneWarning)
{
    static QStringList warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg)
            warnings.append(text);
    });
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    {
        Environment env;
        env.Set("HOME", nullptr);
        env.Set("XDG_CONFIG_HOME", "config");
        SoundSettings settings;
        EXPECT_EQ(settings.File(), QString());
        const SoundSwitches start{true, false, true};
        EXPECT_EQ(settings.Load(start), start);
        EXPECT_FALSE(settings.Save({false, true, false}));
        EXPECT_FALSE(settings.Save({true, true, false}));
        ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
        EXPECT_TRUE(warnings[0].contains("kept for this session only")) << warnings[0].toStdString();
    }
    EXPECT_EQ(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString(), "")
        << "nothing made under the working folder";
    QDir::setCurrent(before);
    qInstallMessageHandler(previous);
}
#endif

}  // namespace
}  // namespace tavimo
