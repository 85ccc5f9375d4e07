// The sound switches a player set, kept between launches in the desktop's config folder.
#pragma once
#include <QString>

namespace tavimo {

// The three sound switches as the sound menu shows them.
struct SoundSwitches {
    bool startSound = false;
    bool music = false;
    bool clearSound = false;
    friend bool operator==(const SoundSwitches&, const SoundSwitches&) = default;
};

// An INI file with one group, [sound], holding start, music and clear as
// true or false. It is the game's only setting and lives apart from the
// records (config folder, not data folder). A file that is missing, damaged,
// unreadable or of another shape (a key missing, a value that is not true or
// false) is not used: the caller's start values hold instead, and the file is
// replaced at the next change, not before. A file that is there but not used
// costs one warning naming it per SoundSettings. A file that cannot be written costs one
// warning on stderr per SoundSettings; the switches still hold for the
// session. Nothing here throws.
class SoundSettings {
public:
    // `file`: where the switches live. The default is "settings.ini" in the
    // application's config folder (AppConfigFolder(); on Linux
    // ~/.config/tavimo/), or none where there is no such folder (HOME and
    // XDG_CONFIG_HOME unset or relative): the switches then hold for the
    // session only, with one warning at the first switch.
    explicit SoundSettings(QString file = DefaultFile());
    static QString DefaultFile();

    const QString& File() const { return file_; }

    // The switches kept in the file, or `startValues` when it has none to give.
    SoundSwitches Load(const SoundSwitches& startValues) const;
    // Keeps `switches`; false when the file could not be written.
    bool Save(const SoundSwitches& switches);

private:
    QString file_;
    mutable bool warnedRead_ = false;
    bool warnedWrite_ = false;
};

}  // namespace tavimo
