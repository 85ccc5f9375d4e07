// The one road in: every input of the player (a press, a drag's end, the cursor keys, the hint,
// the pause) reaches the game here, and says what it did. The road out beside it: when each of
// these calls and each heartbeat tick is done, the outlet is handed one PlayOut
// (flow/play_out.h, GameOutlet::ShowPlay) saying what the player now sees and what happened.
#pragma once
#include <optional>
#include <string>

#include "board/board.h"
#include "board/cells.h"
#include "flow/play_out.h"

namespace tavimo {

// What a press did (Press, board/board.h): the board decides it; here it passes on, or says
// Ignored where no game takes presses.

// All of these work on Program (flow/program.h); Program.Play holds what they change.

// What the player sees now, with the events not yet handed out (they stay for the next value).
PlayOut PlayShown();

// What the window knows and the game shows: how a game is started (the Start key's name from the
// keys table, the Start button's label from the toolbar), and the best time of games like the one
// in play (none: no record yet), which the records hold. Each shows from the next value on.
void NameStartWays(StartWays ways);
void TellBestTime(std::optional<int> seconds);

// Whether the board takes presses and board keys: a game runs, not paused.
bool BoardTakesPresses();

// Starts a new game (StartGame), ending a pause and the old game's hint first, and tells at
// once if the new board is stuck.
void StartPlay();

// One heartbeat tick (Heartbeat); nothing while paused. A board that comes to rest with no swap
// left is told stuck.
void Tick();

// A press on cell (row, col), 1..8, with the mouse or from a screen reader: hides the keyboard
// cursor, and drops the hint once the board differs from the one it was found on.
Press PressCell(int row, int col);

// Whether releasing the mouse over cell (toRow, toCol), after a press on (fromRow, fromCol),
// ends a drag that counts as a press on the release's cell. It does when the two are different
// cells and the press left its own cell selected on a board at rest, and the release's cell is
// one that press would swap with (data::IsSwapPress). A release on the pressed cell is that
// press alone; elsewhere nothing happens, and the pressed piece stays selected.
bool DragEndsAt(int fromRow, int fromCol, int toRow, int toCol);

// The mouse, pressed on `from`, was released over `to` (none: off the board): a press on `to`
// where DragEndsAt says the drag counts as one, decided here once; otherwise no press at all.
std::optional<Press> ReleaseDrag(Cell from, std::optional<Cell> to);

// The mouse, pressed on `from` and held down, has moved to `over` (none: off the board): a drag
// is under way until EndDrag, a new game or a pause. Only what it shows: nothing is moved.
void DragMoves(Cell from, std::optional<Cell> over);
// The drag is over (released, another button pressed, the board took no more presses).
void EndDrag();

// What a drag under way shows over the board (DragMarks, flow/play_out.h).
DragMarks DragShown();

// The mouse on the board, at board pixel (x, y) (maybe off the board once it is held: the press
// grabs it). Buttons are bits, as the front end numbers them: `button` the one that went down or
// up, `held` every button down now. The front end passes events on; what they make is decided
// here, with the hold and the drag they start kept in Program.Play.
//
// A button went down: a press on the cell there (PressCell), any button. It ends a drag under way;
// pressed alone, it starts a hold that may become a drag.
std::optional<Press> MouseDown(int x, int y, int button, int held);
// The pointer moved, `held` down: the hold becomes a drag (DragMoves) once it has gone
// `dragDistance` pixels (the desktop's; counted along the axes) or into another cell.
void MouseMove(int x, int y, int held, int dragDistance);
// A button came up: the hold's own ends it, and its drag (EndDrag), and a drag released over a
// cell it counts on is a press there (ReleaseDrag). Other buttons do nothing.
std::optional<Press> MouseUp(int x, int y, int button);
// The board no longer takes the mouse (disabled): the hold's release will never come.
void MouseLost();

// The cursor keys: move by (dRow, dCol), kept on the board; the first key only shows the cursor.
// Nothing while the board takes no presses.
void MoveCursor(int dRow, int dCol);
// Space and Return: a press on the cursor's cell, as the mouse's; a hidden cursor is shown first
// instead (a press on a cell the player cannot see would surprise).
Press CursorAct();

// H: on a board at rest, marks a swap that lines up three and puts the cursor on its first cell;
// with none left, tells the board stuck. Nothing on a busy board or while presses are off.
void ShowHint();

// P: pauses a running game, or resumes a paused one. Before the first game and after a game's
// end it does nothing.
void TogglePause();
// Resumes a paused game (a press on the pause's cover); nothing otherwise.
void Resume();

}  // namespace tavimo
