// The main window and the player's input: the keys' actions, what a press did, the pause's cover,
// the third panel. The game decides (flow/play.h); the window paints and says it.
#include "ui/UnitFormMain.h"

#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "flow/program.h"
#include "flow/spoken_texts.h"
#include "ui/accessibility/accessibility.h"
#include "ui/board_view/board_overlay.h"
#include "ui/board_view/ground_widget.h"
#include "ui/board_view/pause_cover.h"
#include "ui/keyboard_play.h"

namespace tavimo {

QString TFormMain::PausedText() { return QString::fromUtf8("游戏暂停"); }
QString TFormMain::StuckText() { return QString::fromUtf8("死局！请按开始！"); }
QString TFormMain::SpokenStuckText() { return QString::fromUtf8("死局，没有可以交换的了，请按 F2 开始"); }
QString TFormMain::StartPromptText() { return QString::fromUtf8("按 %1 或点“开始”").arg(FirstKeyName(KeyAction::Start)); }

void TFormMain::KeyAct(KeyAction action)
{
    const PlayState& play = Program.Play;
    const bool cursorWasShown = play.cursorShown;
    switch (action) {
    case KeyAction::Left: MoveCursor(0, -1); break;
    case KeyAction::Right: MoveCursor(0, +1); break;
    case KeyAction::Up: MoveCursor(-1, 0); break;
    case KeyAction::Down: MoveCursor(+1, 0); break;
    case KeyAction::Act: ShowPress(CursorAct()); break;
    case KeyAction::Hint:
        ShowHint();
        AnnounceHint(*this);
        break;
    case KeyAction::Pause: TogglePause(); break;
    case KeyAction::Start: TBStart->click(); return;
    case KeyAction::SoundMenu: TBSound->showMenu(); return;
    case KeyAction::BestTimes: ShowBestTimes(); return;
    case KeyAction::About: TBAbout->click(); return;
    case KeyAction::Quit: TBQuit->click(); return;
    }
    ShowPlay();
    // A cursor key, or a key that showed the cursor or put it on the hint: that cell is the focus.
    const bool cursorKey = action == KeyAction::Left || action == KeyAction::Right || action == KeyAction::Up
        || action == KeyAction::Down || action == KeyAction::Hint || (action == KeyAction::Act && !cursorWasShown);
    if (cursorKey && play.cursorShown)
        BoardCursorMoved(*ground, play.cursorRow, play.cursorCol);
}

void TFormMain::ShowPress(Press press)
{
    ShowPlay();
    AnnouncePress(*this, *ground, press);
}

void TFormMain::ShowPlay()
{
    overlay->Sync();
    keyboardPlay->HideKeysTipDuringPlay();
}

void TFormMain::ShowPause(PauseShown shown)
{
    switch (shown) {
    case PauseShown::Paused:
        musicWasSounding_ = backsound->IsSounding();
        if (musicWasSounding_)
            backsound->Stop(); // pauses where it is
        ShowThirdPanel();
        cover->stackUnder(ToolBar1); // the toolbar stays over it, as over the board's top rows
        cover->show();
        AnnounceToScreenReader(*this, PausedText(), NoticeKind::Pause);
        break;
    case PauseShown::Resumed:
        cover->hide();
        ShowThirdPanel();
        // Music switched off meanwhile stays off.
        if (musicWasSounding_ && Program.MusicOn)
            backsound->Play();
        AnnounceToScreenReader(*this, QString::fromUtf8("游戏继续"), NoticeKind::Pause);
        CursorCellTakesFocus(*ground);
        break;
    case PauseShown::Ended:
        cover->hide(); // the new game switches the heartbeat, the board and the music on as usual
        ShowThirdPanel();
        break;
    }
}

void TFormMain::ShowThirdPanel()
{
    QString text;
    if (Program.Play.paused)
        text = PausedText();
    else if (Program.Play.stuck)
        text = StuckText();
    else if (best_)
        text = QString::fromUtf8("最佳: %1s").arg(*best_);
    else if (!Program.Board) // no game yet: nothing else on the window says how to begin
        text = StartPromptText();
    StatusPanel2->setText(text);
    StatusPanel2->setVisible(!text.isEmpty());
    // As a screen reader's status-bar command reads it: without the ":" and "s" speech spells out.
    QString spokenText; // the shown text, where it reads well aloud
    if (!Program.Play.paused && Program.Play.stuck)
        spokenText = SpokenStuckText();
    else if (!Program.Play.paused && best_)
        spokenText = QString::fromStdString(spoken::Best(*best_));
    else if (!Program.Board)
        spokenText = QString::fromUtf8("按 %1 或点开始").arg(FirstKeyName(KeyAction::Start)); // no quotes to read out
    StatusPanel2->setAccessibleName(spokenText);
}

}  // namespace tavimo
