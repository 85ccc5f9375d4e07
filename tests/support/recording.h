// Recording stand-ins for tests: an outlet and a drawing surface that remember every call, and what the recorded draws show.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/cells.h"
#include "board/painter.h"
#include "board/surface.h"
#include "flow/game_outlet.h"

namespace tavimo::testing {

// Remembers every picture drawn and where.
class RecordingSurface final : public DrawingSurface {
public:
    struct Draw {
        std::string picture;
        Rect target;
        friend bool operator==(const Draw&, const Draw&) = default;
    };
    std::vector<Draw> draws;

    void StretchDraw(std::string_view picture, const Rect& target) override
    {
        draws.push_back({std::string(picture), target});
    }
};

// What each cell of the board picture shows after the recorded draws, as a
// cell value (kind + 10 * marker); -1 where the cell was never drawn whole or
// a frame covers it. Comparing it with `cells` tells whether the screen shows
// the board as it is.
inline std::array<int, kCellCount> ShownCells(const RecordingSurface& surface)
{
    std::array<int, kCellCount> shown;
    shown.fill(-1);
    for (const auto& draw : surface.draws) {
        const Cell at = CellAtPixel(draw.target.left, draw.target.top).value();
        const int row = at.row, col = at.col;
        int& cell = shown[CellIndex(row, col)];
        const bool animal = draw.picture.starts_with("bmp");
        const int kind = animal ? std::stoi(draw.picture.substr(3)) : 0;
        if (draw.target == CellSquare(row, col))
            cell = -1; // a tile or a frame: what it shows is not a value yet
        else if (animal && draw.target == PieceRect(row, col))
            cell = kind;
        else if (draw.picture == "face" && draw.target == EmptyMarkRect(row, col))
            cell = 0;
        else if (animal && draw.target == BadgeRect(row, col) && cell > 0)
            cell += 10 * kind;
        else
            cell = -1;
    }
    return shown;
}

// Every outlet call as one line of text, in order, and apart from them the events of every value
// of the road out. Attaches itself to the program's outlet for its lifetime.
struct RecordingOutlet {
    std::vector<std::string> calls;
    std::vector<PlayEvent::Kind> events;

    RecordingOutlet()
    {
        Outlet.onPlayStartSound = [this] { calls.push_back("PlayStartSound"); };
        Outlet.onPlayMusic = [this] { calls.push_back("PlayMusic"); };
        Outlet.onPlayClearSound = [this] { calls.push_back("PlayClearSound"); };
        Outlet.onShowTime = [this](const std::string& t) { calls.push_back("ShowTime " + t); };
        Outlet.onShowProgress = [this](const std::string& t) { calls.push_back("ShowProgress " + t); };
        Outlet.onAnnounce = [this](const std::string& t) { calls.push_back("Announce " + t); };
        Outlet.onSetHeartbeat = [this](bool on) { calls.push_back(on ? "SetHeartbeat on" : "SetHeartbeat off"); };
        Outlet.onSetBoardInput = [this](bool on) { calls.push_back(on ? "SetBoardInput on" : "SetBoardInput off"); };
        Outlet.onShowPause = [this](PauseShown shown) {
            calls.push_back(shown == PauseShown::Paused ? "ShowPause paused" : shown == PauseShown::Resumed ? "ShowPause resumed" : "ShowPause ended");
        };
        Outlet.onShowPlay = [this](const PlayOut& out) {
            for (const PlayEvent& event : out.events)
                events.push_back(event.kind);
        };
    }
    ~RecordingOutlet() { Outlet.DetachAll(); }
    RecordingOutlet(const RecordingOutlet&) = delete;
    RecordingOutlet& operator=(const RecordingOutlet&) = delete;
};

}  // namespace tavimo::testing
