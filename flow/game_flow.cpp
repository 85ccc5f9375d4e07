// Game flow: start, step and end of a game, and the program-wide state.
#include "flow/game_flow.h"

#include <string>

#include "flow/game_outlet.h"
#include "flow/program.h"

namespace tavimo {

namespace {
NullSurface nowhere;
}

void StartGame()
{
    Outlet.PlayStartSound();
    Outlet.PlayMusic();
    Program.Progress = 0;
    Program.StepCount = 0;
    Outlet.ShowTime("耗时: 0s");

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

void GameStep()
{
    Program.Board->DropOne();
    Program.Board->Redraw();
    ++Program.StepCount;
    const int elapsed = Program.StepCount / 2;
    const std::string seconds = std::to_string(elapsed);
    Outlet.ShowTime("耗时: " + seconds + "s");
    if (Program.Progress > 100) {
        Outlet.SetHeartbeat(false);
        Outlet.SetBoardInput(false);
        Outlet.GameEnded(elapsed);
        Outlet.Announce("游戏结束！您共用时：" + seconds + "秒！");
        return;
    }
    Outlet.ShowProgress("您的进度是: " + std::to_string(Program.Progress) + "%");
}

}  // namespace tavimo
