// Reading and writing the remembered sound switches with QSettings.
#include "desktop/sound_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "desktop/standard_folders.h"
#include "desktop/warning.h"

namespace tavimo {

namespace {

const char* const kStart = "sound/start";
const char* const kMusic = "sound/music";
const char* const kClear = "sound/clear";

// Only what QSettings writes for a bool (read back as a bool, or as the word by older Qt
// versions): anything else is not a switch of ours.
std::optional<bool> Switch(const QSettings& settings, const char* key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt; // missing, or a list
    const QString word = value.toString();
    if (word == QLatin1String("true"))
        return true;
    if (word == QLatin1String("false"))
        return false;
    return std::nullopt;
}

}  // namespace

SoundSettings::SoundSettings(QString file) : file_(std::move(file)) {}

QString SoundSettings::DefaultFile()
{
    const QString folder = AppConfigFolder();
    return folder.isEmpty() ? QString() : folder + "/settings.ini";
}

SoundSwitches SoundSettings::Load(const SoundSwitches& startValues) const
{
    // The first launch has no file: no QSettings, nothing parsed.
    if (file_.isEmpty() || !QFileInfo::exists(file_))
        return startValues;
    // Said once; the file stays as it is until a switch changes.
    const auto notUnderstood = [&](const char* why) {
        WarnOnce(warnedRead_, "not using the settings in " + QDir::toNativeSeparators(file_).toStdString() + " (" + why
                                  + "): the sound switches start as they always do, and the file is rewritten "
                                    "when one changes");
        return startValues;
    };
    const QSettings settings(file_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return notUnderstood("it cannot be read"); // partly read values are not trusted either
    const std::optional<bool> start = Switch(settings, kStart), music = Switch(settings, kMusic),
                              clear = Switch(settings, kClear);
    if (!start || !music || !clear) // another shape: all three from one source, never a mix
        return notUnderstood("it needs start, music and clear in [sound], each true or false");
    return {*start, *music, *clear};
}

bool SoundSettings::Save(const SoundSwitches& switches)
{
    bool written = false;
    if (!file_.isEmpty()) {
        QSettings settings(file_, QSettings::IniFormat);
        // A damaged file is replaced whole, not patched.
        if (settings.status() != QSettings::NoError)
            settings.clear();
        settings.setValue(kStart, switches.startSound);
        settings.setValue(kMusic, switches.music);
        settings.setValue(kClear, switches.clearSound);
        settings.sync();
        written = settings.status() != QSettings::AccessError;
    }
    if (!written && file_.isEmpty())
        WarnOnce(warnedWrite_, "the sound switches are kept for this session only: no config folder (HOME and "
                               "XDG_CONFIG_HOME are unset or not absolute paths)");
    else if (!written)
        WarnOnce(warnedWrite_, "cannot write the settings file " + QDir::toNativeSeparators(file_).toStdString()
                                   + "; the sound switches hold until the game closes");
    return written;
}

}  // namespace tavimo
