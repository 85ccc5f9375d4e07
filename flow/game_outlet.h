// The game outlet: everything the game shows, announces, plays or switches goes through here.
#pragma once
#include <functional>
#include <string>

#include "flow/play_out.h"

namespace tavimo {

// What a pause shows or takes away: the cover over the board, the status panel, the music.
enum class PauseShown {
    Paused,  // the game stands still: cover the board, say so, pause the music where it is
    Resumed, // the game goes on: uncover, say so, the music from where it stood
    Ended,   // a new game replaces the paused one: uncover; the new game starts its own sounds
};

// A record of callbacks. The window attaches the screen operations and the
// sound part the sound operations; an operation nobody attached does nothing,
// so the game logic runs on its own in tests and tools. Texts are passed on
// exactly as the game built them.
class GameOutlet {
public:
    std::function<void()> onPlayStartSound;
    std::function<void()> onPlayMusic;
    std::function<void()> onPlayClearSound;
    std::function<void(const std::string&)> onShowTime;     // the time played so far
    std::function<void(const std::string&)> onShowProgress; // the progress
    std::function<void(const std::string&)> onAnnounce;     // modal; may return while it is still shown
    std::function<void(bool)> onSetHeartbeat;               // the 100 ms timer on/off
    std::function<void(bool)> onSetBoardInput;              // board clicks on/off
    // A game has just ended after `seconds` (the figure its message gives);
    // comes before that message, so a record is kept even if it is never dismissed.
    std::function<void(int)> onGameEnded;
    std::function<void(PauseShown)> onShowPause;
    // The road out: what the player sees now and what just happened, after every input of the
    // player, every heartbeat tick, and a game's end before its message (flow/play.h).
    std::function<void(const PlayOut&)> onShowPlay;

    void PlayStartSound() const { Call(onPlayStartSound); }
    void PlayMusic() const { Call(onPlayMusic); }
    void PlayClearSound() const { Call(onPlayClearSound); }
    void ShowTime(const std::string& text) const { Call(onShowTime, text); }
    void ShowProgress(const std::string& text) const { Call(onShowProgress, text); }
    void Announce(const std::string& text) const { Call(onAnnounce, text); }
    void SetHeartbeat(bool on) const { Call(onSetHeartbeat, on); }
    void SetBoardInput(bool on) const { Call(onSetBoardInput, on); }
    void GameEnded(int seconds) const { Call(onGameEnded, seconds); }
    void ShowPause(PauseShown shown) const { Call(onShowPause, shown); }
    void ShowPlay(const PlayOut& out) const { Call(onShowPlay, out); }

    // Drops every attached operation.
    void DetachAll() { *this = GameOutlet{}; }

private:
    template <typename F, typename... Args>
    static void Call(const F& f, Args&&... args)
    {
        if (f)
            f(std::forward<Args>(args)...);
    }
};

// The one outlet; it lives as long as the program.
extern GameOutlet Outlet;

}  // namespace tavimo
