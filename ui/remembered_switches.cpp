// Loading the sound switches into the menu and the program, and saving each change.
#include "ui/remembered_switches.h"

#include <QAction>
#include <QFileInfo>
#include <QObject>
#include <QPointer>

#include "desktop/browser_page.h"
#include "flow/program.h"

namespace tavimo {

namespace {

// Owned by the start item: it lives and dies with the menu.
class SwitchKeeper final : public QObject {
public:
    SwitchKeeper(QAction& start, QAction& music, QAction& clear, const QString& file)
        : QObject(&start), settings_(file), start_(start), music_(music), clear_(clear)
    {
        setObjectName("SwitchKeeper");
        for (QAction* item : {&start_, &music_, &clear_})
            connect(item, &QAction::triggered, this, [this] { Keep(Shown()); });
    }

    SoundSettings& Settings() { return settings_; }

    // Saved where the folder's contents last (in a browser, maybe a moment later).
    void Keep(const SoundSwitches& switches)
    {
        const QString folder = settings_.File().isEmpty() ? QString() : QFileInfo(settings_.File()).path();
        WriteLasting(folder, [keeper = QPointer<SwitchKeeper>(this), switches] {
            if (keeper)
                keeper->settings_.Save(switches);
        });
    }

    SoundSwitches Shown() const { return {start_.isChecked(), music_.isChecked(), clear_.isChecked()}; }

private:
    SoundSettings settings_;
    QAction& start_;
    QAction& music_;
    QAction& clear_;
};

}  // namespace

void RememberSoundSwitches(QAction& start, QAction& music, QAction& clear, const QString& file)
{
    auto* keeper = start.findChild<SwitchKeeper*>("SwitchKeeper", Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new SwitchKeeper(start, music, clear, file);
    const SoundSwitches kept = keeper->Settings().Load(keeper->Shown());
    Program.StartSoundOn = kept.startSound;
    Program.MusicOn = kept.music;
    Program.ClearSoundOn = kept.clearSound;
    start.setChecked(kept.startSound);
    music.setChecked(kept.music);
    clear.setChecked(kept.clearSound);
}

}  // namespace tavimo
