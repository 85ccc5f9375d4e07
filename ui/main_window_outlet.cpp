// The main window speaking for the game: the outlet's texts, boxes, heartbeat and sounds, and the sound switches.
#include "ui/UnitFormMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <utility>

#include "desktop/build_settings.h"
#include "flow/game_outlet.h"
#include "flow/program.h"
#include "sound/mixer.h"
#include "ui/accessibility/accessibility.h"
#include "ui/board_view/ground_widget.h"
#include "ui/dialogs/message_box.h"

namespace tavimo {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void TFormMain::OpenMediaPlayers()
{
    backsound = std::make_unique<TMediaPlayer>(settings::kMusicClip);
    backsound->Open();
    startsound = std::make_unique<TMediaPlayer>("sound\\start.wav");
    startsound->Open();
    WinSound = std::make_unique<TMediaPlayer>("sound\\win.wav");
    WinSound->Open();
}

void TFormMain::AttachOutlet()
{
    Outlet.onPlayStartSound = [this] {
        if (Program.StartSoundOn)
            startsound->Play();
    };
    Outlet.onPlayMusic = [this] {
        if (Program.MusicOn)
            backsound->Play();
    };
    Outlet.onPlayClearSound = [this] {
        if (Program.ClearSoundOn)
            WinSound->Play();
    };
    // The panels as shown; as a screen reader reads them out (its status-bar command), they
    // come with the road out (ShowPanels).
    Outlet.onShowTime = [this](const std::string& text) { StatusPanel0->setText(FromUtf8(text)); };
    Outlet.onShowProgress = [this](const std::string& text) { StatusPanel1->setText(FromUtf8(text)); };
    Outlet.onAnnounce = [this](const std::string& text) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, ApplicationTitle(QCoreApplication::applicationFilePath()),
                                    FromUtf8(text), QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName("GameOverBox");
        SpeakEndBox(*box, std::exchange(spokenEnd_, QString()));
        box->setEscapeButton(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        UsePlainButtons(*box);
        // Centred on the screen, not on the window.
        box->adjustSize();
        CentreOnScreen(*box, box->sizeHint());
        // Once the window has its focus back from the box.
        connect(box, &QDialog::finished, ground, [g = ground] {
            QTimer::singleShot(0, g, [g] { CursorCellTakesFocus(*g); });
        });
        // Modal; the game has ended already, so nothing waits for it to close.
        box->open();
    };
    Outlet.onSetHeartbeat = [this](bool on) {
        // Start during a game finds the heartbeat running and leaves it so:
        // QTimer::start() on a running timer would restart its 100 ms and
        // shift the rhythm of the ticks.
        if (!on)
            Timer1->stop();
        else if (!Timer1->isActive())
            Timer1->start();
    };
    Outlet.onSetBoardInput = [this](bool on) { ground->setEnabled(on); };
    Outlet.onGameEnded = [this](int seconds) { RecordFinishedGame(seconds); };
    Outlet.onShowPause = [this](PauseShown shown) { ShowPause(shown); };
    Outlet.onShowPlay = [this](const PlayOut& out) { ShowPlay(out); };
}

// A switch turned on finds a sound device that went away meanwhile.
void TFormMain::NSStartClick()
{
    Program.StartSoundOn = NSStart->isChecked();
    if (Program.StartSoundOn)
        mixer::SwitchedOn();
}

void TFormMain::NSbackClick()
{
    Program.MusicOn = NSback->isChecked();
    if (Program.MusicOn)
        backsound->Play();
    else
        backsound->Stop();
}

void TFormMain::NSWinClick()
{
    Program.ClearSoundOn = NSWin->isChecked();
    if (Program.ClearSoundOn)
        mixer::SwitchedOn();
}

}  // namespace tavimo
