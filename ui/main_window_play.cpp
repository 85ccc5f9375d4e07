// The main window and the player's input: the keys' actions, and the road out handed on to the
// board view, the status panels and the screen reader. The game decides (flow/play.h); the
// window paints and says it.
#include "ui/UnitFormMain.h"

#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "flow/program.h"
#include "ui/accessibility/accessibility.h"
#include "ui/board_view/board_overlay.h"
#include "ui/board_view/ground_widget.h"
#include "ui/board_view/pause_cover.h"
#include "ui/keyboard_play.h"
#include "ui/toolbar/main_toolbar.h"

namespace tavimo {

namespace {

// A screen reader hears a name set anew even when it says the same: set it only when it changes.
void SetSpokenName(QWidget& widget, const QString& name)
{
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
}

}  // namespace

void TFormMain::KeyAct(KeyAction action)
{
    switch (action) {
    case KeyAction::Left: MoveCursor(0, -1); break;
    case KeyAction::Right: MoveCursor(0, +1); break;
    case KeyAction::Up: MoveCursor(-1, 0); break;
    case KeyAction::Down: MoveCursor(+1, 0); break;
    case KeyAction::Act: CursorAct(); break;
    case KeyAction::Hint: ShowHint(); break;
    case KeyAction::Pause: TogglePause(); break;
    case KeyAction::Start: TBStart->click(); break;
    case KeyAction::SoundMenu: DropSoundMenu(*this); break;
    case KeyAction::BestTimes: ShowBestTimes(); break;
    case KeyAction::About: TBAbout->click(); break;
    case KeyAction::Quit: TBQuit->click(); break;
    }
}

void TFormMain::ShowPlay(const PlayOut& out)
{
    ground->Show(out);
    overlay->Show(out);
    ShowPanels(out);
    keyboardPlay->HideKeysTipDuringPlay();
    narration_.Hear(out, [this](const Notice& notice) {
        if (notice.kind == NoticeKind::End) {
            spokenEnd_ = QString::fromStdString(notice.text); // its message box says it
            return;
        }
        AnnounceToScreenReader(*this, QString::fromStdString(notice.text), notice.kind);
        if (notice.now)
            SendNoticesNow(*this);
    });
    for (const PlayEvent& event : out.events)
        if (event.kind == PlayEvent::CursorMoved)
            BoardCursorMoved(*ground, event.cell.row, event.cell.col);
}

void TFormMain::ShowPanels(const PlayOut& out)
{
    // The time and progress texts come through the outlet as the game shows them; what a screen
    // reader's status-bar command reads of them comes here.
    if (!out.timeSpoken.empty())
        SetSpokenName(*StatusPanel0, QString::fromStdString(out.timeSpoken));
    if (!out.progressSpoken.empty())
        SetSpokenName(*StatusPanel1, QString::fromStdString(out.progressSpoken));
    const QString text = QString::fromStdString(out.thirdPanel.shown);
    StatusPanel2->setText(text);
    StatusPanel2->setVisible(!text.isEmpty());
    SetSpokenName(*StatusPanel2, QString::fromStdString(out.thirdPanel.spoken));
}

void TFormMain::ShowPause(PauseShown shown)
{
    switch (shown) {
    case PauseShown::Paused:
        backsound->HoldForPause();
        cover->stackUnder(ToolBar1); // the toolbar stays over it, as over the board's top rows
        cover->show();
        break;
    case PauseShown::Resumed:
        cover->hide();
        // Music switched off meanwhile stays off.
        backsound->GoOnAfterHold(Program.MusicOn);
        CursorCellTakesFocus(*ground);
        break;
    case PauseShown::Ended:
        cover->hide(); // the new game switches the heartbeat, the board and the music on as usual
        break;
    }
}

}  // namespace tavimo
