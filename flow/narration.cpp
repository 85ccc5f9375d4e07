// The narration of play: the road out's events turned into what a screen reader is told.
#include "flow/narration.h"

#include "flow/spoken_texts.h"

namespace tavimo {

int Narration::ValueAt(const PlayOut& out, Cell cell) { return out.board ? out.board->At(cell.row, cell.col) : 0; }

int Narration::KindAt(const PlayOut& out, Cell cell) { return KindOf(ValueAt(out, cell)); }

std::string Narration::CellAt(const PlayOut& out, Cell cell)
{
    return spoken::CellName(ValueAt(out, cell), cell.row, cell.col);
}

void Narration::Hear(const PlayOut& out, const NoticeSink& sink)
{
    for (const PlayEvent& event : out.events) {
        switch (event.kind) {
        case PlayEvent::Started:
            // What the new board settled with is no move's.
            moveStartKind_.reset();
            cleared_ = {};
            sink({spoken::NewGame(CellAt(out, event.cell)), NoticeKind::GameStart, true});
            break;
        case PlayEvent::Refused:
            // The reader says by itself that the pressed cell is selected now.
            sink({spoken::Refused(), NoticeKind::Move});
            break;
        case PlayEvent::Swapped:
            // Nothing is said while the pieces fall: the rest says first that they have.
            moveStartKind_ = KindAt(out, out.cursor);
            break;
        case PlayEvent::Ignored:
            if (event.because == IgnoredBecause::Falling)
                sink({spoken::StillFalling(), NoticeKind::Move});
            break;
        case PlayEvent::HintShown: {
            // Now, before the cursor's move to the first cell is told: the way is what the player
            // waits for, and the reader says the first cell's name after it.
            const SwapHint& hint = event.hint;
            sink({spoken::Hint(hint.row1, hint.col1, hint.row2, hint.col2, ValueAt(out, {hint.row2, hint.col2})),
                  NoticeKind::Hint, true});
            break;
        }
        case PlayEvent::HintIgnored:
            if (event.because == IgnoredBecause::Falling)
                sink({spoken::StillFalling(), NoticeKind::Hint});
            break;
        case PlayEvent::Cleared:
            for (int kind = 1; kind <= kKindCount; ++kind)
                cleared_[kind] += event.counts[kind];
            break;
        case PlayEvent::CameToRest: {
            std::string text = spoken::AtRest(cleared_, out.progress);
            cleared_ = {};
            if (out.cursorShown && moveStartKind_ && *moveStartKind_ != KindAt(out, out.cursor))
                text += spoken::CursorPieceNow(ValueAt(out, out.cursor));
            moveStartKind_.reset();
            sink({text, NoticeKind::Rest});
            break;
        }
        case PlayEvent::Stuck:
            sink({spoken::Stuck(out.start.key), NoticeKind::Stuck});
            break;
        case PlayEvent::Paused:
            sink({spoken::Paused(), NoticeKind::Pause});
            break;
        case PlayEvent::Resumed:
            sink({spoken::Resumed(), NoticeKind::Pause});
            break;
        case PlayEvent::Ended:
            sink({spoken::GameOver(event.seconds, event.newBest), NoticeKind::End});
            break;
        case PlayEvent::Selected:     // the reader says 已选中 from the cell's state
        case PlayEvent::CursorMoved:  // the reader says the cell that has the focus
            break;
        }
    }
}

}  // namespace tavimo
