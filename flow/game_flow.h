// Game flow: start a game, advance it on the heartbeat, end it once progress passes 100.
#pragma once

namespace tavimo {
class data;
}

namespace tavimo {

// Starts a new game at once, replacing any game in progress: start sound and
// music, progress and time back to 0, new dividers, painter and board; settles
// the board (clearing lines without scoring), draws it, then switches the
// heartbeat and the board's input on.
void StartGame();

// Clears the lines of a new board and refills it at once, until none is left.
// Nothing is scored; each clearing gives the clearing cue.
void SettleNewBoard(data& board);

// One 100 ms heartbeat tick: the music divider, then the step divider.
// Precondition: a game has been started.
void Heartbeat();

// The seconds the game shows as played: one for every two game steps.
int SecondsPlayed();

// One game step (every third tick): drop one piece, redraw, show the time,
// then either end the game (progress above 100: heartbeat and board off, the
// ended game's seconds reported, the message shown) or show the progress.
void GameStep();

}  // namespace tavimo
