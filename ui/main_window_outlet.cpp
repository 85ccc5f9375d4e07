// The main window speaking for the game: the outlet's texts, boxes, heartbeat and sounds, and the sound switches.
#include "ui/UnitFormMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "flow/game_flow.h"
#include "flow/game_outlet.h"
#include "flow/program.h"
#include "flow/spoken_texts.h"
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
    backsound = std::make_unique<TMediaPlayer>("sound\\bkani.mid");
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
    // The panels as shown, and as a screen reader reads them out (its status-bar command).
    Outlet.onShowTime = [this](const std::string& text) {
        StatusPanel0->setText(FromUtf8(text));
        StatusPanel0->setAccessibleName(FromUtf8(spoken::Time(SecondsPlayed())));
    };
    Outlet.onShowProgress = [this](const std::string& text) {
        StatusPanel1->setText(FromUtf8(text));
        StatusPanel1->setAccessibleName(FromUtf8(spoken::Progress(Program.Progress)));
    };
    Outlet.onAnnounce = [this](const std::string& text) {
        QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(QCoreApplication::applicationFilePath()),
                        FromUtf8(text), QMessageBox::Ok, this);
        box.setObjectName("GameOverBox");
        SpeakEndBox(box, *this);
        box.setEscapeButton(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        UsePlainButtons(box);
        // Centred on the screen, not on the window.
        box.adjustSize();
        CentreOnScreen(box, box.sizeHint());
        box.exec();
        // Once the window has its focus back from the box.
        QTimer::singleShot(0, ground, [g = ground] { CursorCellTakesFocus(*g); });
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
    Outlet.onShowStuck = [this] {
        ShowThirdPanel();
        AnnounceToScreenReader(*this, SpokenStuckText(), NoticeKind::Stuck);
    };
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
