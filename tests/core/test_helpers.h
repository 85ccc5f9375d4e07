// Shared fixtures for core tests: boards written as eight short strings, a recording outlet.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "board/board.h"
#include "flow/game_outlet.h"
#include "flow/program.h"

namespace tavimo::testing {

// Eight rows of eight characters: '1'..'6' a plain piece, 'a'..'f' the same
// kinds wearing the badge, '.' an empty cell.
inline void SetRows(data& board, const std::array<const char*, 8>& rows)
{
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const char ch = rows[r - 1][c - 1];
            board.At(r, c) = ch == '.' ? 0 : ch >= 'a' ? 10 + (ch - 'a' + 1) : ch - '0';
        }
}

// Every outlet call as one line of text, in order.
struct RecordingOutlet {
    std::vector<std::string> calls;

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
    }
    ~RecordingOutlet() { Outlet.DetachAll(); }
    RecordingOutlet(const RecordingOutlet&) = delete;
    RecordingOutlet& operator=(const RecordingOutlet&) = delete;
};

}  // namespace tavimo::testing
