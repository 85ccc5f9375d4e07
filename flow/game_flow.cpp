// Game flow: start, step and end of a game, on the program-wide state of flow/program.h.
#include "flow/game_flow.h"

#include <string>

#include "flow/game_outlet.h"
#include "flow/play_events.h"
#include "flow/program.h"

namespace tavimo {

namespace {

NullSurface nowhere;

// The time shown after `seconds` of play.
std::string TimeText(int seconds) { return "耗时: " + std::to_string(seconds) + "s"; }

}  // namespace

void StartGame()
{
    Outlet.PlayStartSound();
    Outlet.PlayMusic();
    Program.Progress = 0;
    Program.StepCount = 0;
    Outlet.ShowTime(TimeText(0));
    Program.Play.secondsShown = 0;

    Program.MusicTimer = std::make_unique<mptimer>();
    Program.MusicTimer->Init(65);
    Program.StepTimer = std::make_unique<downtimer>();
    Program.StepTimer->Init(0.2);
    Program.Painter = std::make_unique<list>(Program.Canvas ? *Program.Canvas : nowhere);
    Program.Board = std::make_unique<data>();
    data& board = *Program.Board;
    board.NewBoard();

    SettleNewBoard(board);
    board.Redraw();

    Program.Play.running = true;
    Outlet.SetHeartbeat(true);
    Outlet.SetBoardInput(true);
}

void SettleNewBoard(data& board)
{
    for (CellList lines = board.FindAllMatches(); !lines.empty(); lines = board.FindAllMatches()) {
        board.RemoveCells(lines);
        board.RefillAll();
    }
}

void Heartbeat()
{
    Program.MusicTimer->Tick();
    Program.StepTimer->Tick();
}

int SecondsPlayed() { return Program.StepCount / 2; }

void GameStep()
{
    const KindCounts clearedBefore = Program.Board->cleared;
    Program.Board->DropOne();
    NoteClearedSince(clearedBefore);
    Program.Board->Redraw();
    ++Program.StepCount;
    const int elapsed = SecondsPlayed();
    Outlet.ShowTime(TimeText(elapsed));
    Program.Play.secondsShown = elapsed;
    if (Program.Progress > 100) {
        Program.Play.running = false;
        Outlet.SetHeartbeat(false);
        Outlet.SetBoardInput(false);
        // Judged against the best the game was told before it joins the records.
        const std::optional<int>& best = Program.Play.best;
        Happen({.kind = PlayEvent::Ended, .seconds = elapsed, .newBest = !best || elapsed < *best});
        Outlet.GameEnded(elapsed);
        HandOutPlay(); // the end is known before its message shows, and waits for it
        Outlet.Announce("游戏结束！您共用时：" + std::to_string(elapsed) + "秒！");
        return;
    }
    Outlet.ShowProgress("您的进度是: " + std::to_string(Program.Progress) + "%");
    Program.Play.progressShown = Program.Progress;
}

}  // namespace tavimo
