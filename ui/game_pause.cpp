// Pausing a game: stops the heartbeat and the music, covers the board, and undoes all three.
#include "ui/game_pause.h"

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTimer>

#include "flow/program.h"
#include "ui/accessibility/accessibility.h"
#include "ui/board_view/ground_widget.h"
#include "ui/board_view/pause_cover.h"
#include "sound/media_player.h"

namespace tavimo {

QString GamePause::PanelText() { return QString::fromUtf8("游戏暂停"); }

GamePause::GamePause(Parts parts) : QObject(parts.window), parts_(parts)
{
    cover_ = new PauseCover(parts_.window);
    cover_->setGeometry(parts_.ground->geometry());
    connect(cover_, &PauseCover::pressed, this, &GamePause::Resume);

    auto* key = new QShortcut(QKeySequence(Qt::Key_P), parts_.window);
    key->setContext(Qt::WindowShortcut);
    key->setAutoRepeat(false); // held down, it must not pause and resume in turn
    connect(key, &QShortcut::activated, this, &GamePause::Toggle);
}

void GamePause::Toggle()
{
    if (paused_)
        Resume();
    else
        Pause();
}

void GamePause::Pause()
{
    // Only a running game: before the first one and after the end the heartbeat is off.
    if (paused_ || !Program.Board || !parts_.heartbeat->isActive())
        return;
    paused_ = true;
    parts_.heartbeat->stop();
    parts_.ground->setEnabled(false);
    musicWasSounding_ = parts_.music->IsSounding();
    if (musicWasSounding_)
        parts_.music->Stop(); // pauses where it is
    panelText_ = parts_.panel->text();
    panelShown_ = !parts_.panel->isHidden();
    parts_.panel->setText(PanelText());
    parts_.panel->show();
    cover_->stackUnder(parts_.toolBar);
    cover_->show();
    AnnounceToScreenReader(*parts_.window, PanelText());
}

void GamePause::Resume()
{
    if (!paused_)
        return;
    Uncover();
    parts_.ground->setEnabled(true);
    parts_.heartbeat->start();
    // Music switched off meanwhile stays off.
    if (musicWasSounding_ && Program.MusicOn)
        parts_.music->Play();
    AnnounceToScreenReader(*parts_.window, QString::fromUtf8("游戏继续"));
}

void GamePause::GameStarting()
{
    if (paused_)
        Uncover(); // the new game switches the heartbeat, the board and the music on as usual
}

void GamePause::Uncover()
{
    paused_ = false;
    cover_->hide();
    parts_.panel->setText(panelText_);
    parts_.panel->setVisible(panelShown_);
}

}  // namespace tavimo
