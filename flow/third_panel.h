// The status bar's third panel: which text it shows, and how a screen reader reads it out.
#pragma once
#include <optional>
#include <string>

#include "flow/play_out.h"

namespace tavimo {

// Its one rule: the pause, else a board with no swap left, else the best time, else, until the
// first game is made, how to start one, else nothing (hidden). Spoken without the symbols speech
// spells out; nothing is said for the pause (the game says it as it comes). `start`: how a game is
// started, as the window names it. UTF-8.
PanelText ThirdPanel(bool paused, bool stuck, std::optional<int> best, bool gameMade, const StartWays& start);

// A text as the panel shows it, or as a screen reader reads it out.
enum class TextForm { Shown, Spoken };

// The texts it shows.
std::string PausedShown();                         // 游戏暂停
std::string StuckShown(const StartWays& start);    // 死局！请按开始！
std::string BestShown(int seconds);                // 最佳: 12s
// How to start a game, in either form: 按 F2 或点“开始” shown, 按 F2 或点开始 spoken (speech would
// name the quotes).
std::string StartPrompt(const StartWays& start, TextForm form);

}  // namespace tavimo
