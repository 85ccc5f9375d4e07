// The status bar's third panel: which text it shows, and how a screen reader reads it out.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "flow/play_out.h"

namespace tavimo {

// Its one rule: the pause, else a board with no swap left, else the best time, else, until the
// first game is made, how to start one, else nothing (hidden). Spoken without the symbols speech
// spells out; nothing is said for the pause (the game says it as it comes). `startKey`: the Start
// key's name (ui/keys.h). UTF-8.
PanelText ThirdPanel(bool paused, bool stuck, std::optional<int> best, bool gameMade, std::string_view startKey);

// The texts it shows.
std::string PausedShown();                            // 游戏暂停
std::string StuckShown();                             // 死局！请按开始！
std::string BestShown(int seconds);                   // 最佳: 12s
std::string StartPromptShown(std::string_view startKey); // 按 F2 或点“开始”

}  // namespace tavimo
