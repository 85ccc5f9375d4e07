// What the game says of play to a screen reader, from the road out's events (flow/play_out.h):
// each notice once, as text and kind, through one sink. Written for the ear (flow/spoken_texts.h).
#pragma once
#include <functional>
#include <string>

#include "flow/play_out.h"

namespace tavimo {

// What a notice tells, so that each front end can give it its own weight (a screen reader's
// notification kind, whether a newer notice replaces a waiting one).
enum class NoticeKind {
    Other,     // none of the game's play (kept for the window's own notices)
    GameStart, // a new game, and where the cursor starts
    Move,      // what a press did: a refused swap, pieces still falling
    Hint,      // the way to the hint's partner, or that pieces still fall
    Rest,      // the board at rest after a move: that it rests, what it cleared, the progress, the cursor's piece
    Stuck,     // no swap left
    Pause,     // the pause and the game going on
    End,       // the end and its time, read as the end's message box (not as a notice beside it)
};

struct Notice {
    std::string text;
    NoticeKind kind = NoticeKind::Other;
    // Said before what the caller does next is told (the focus the cursor takes after it).
    bool now = false;
    friend bool operator==(const Notice&, const Notice&) = default;
};

using NoticeSink = std::function<void(const Notice&)>;

// Listens to every value of the road out, in order, and tells `sink` what is to be said. Its
// memory of a move (the clearings since the move began, the animal under the cursor) is its own,
// in plain fields. A reader says by itself the cell the cursor reaches
// and that a press selected it; those are not told here.
class Narration {
public:
    void Hear(const PlayOut& out, const NoticeSink& sink);

private:
    static std::string CellAt(const PlayOut& out, Cell cell);
    static int ValueAt(const PlayOut& out, Cell cell);
    static int KindAt(const PlayOut& out, Cell cell);

    // The animal under the cursor as the move began (after its swap), to tell its change at rest.
    std::optional<int> moveStartKind_;
    // Pieces cleared since the move began.
    KindCounts cleared_{};
};

}  // namespace tavimo
