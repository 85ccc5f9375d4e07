// What the game says to a screen reader, written for the ear: the shown texts stay as they are,
// these are read aloud instead. Speech at a reader's default punctuation level reads out ":" "%"
// "-" and the full-width "：" "。" "！" by name (冒号, 百分号, 句号…), so the only mark is "，".
// UTF-8.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace tavimo::spoken {

// `n` in Chinese numerals, as said aloud: 0 零, 10 十, 12 十二, 105 一百零五, 110 一百一十.
// Precondition: 0 <= n < 10000.
std::string Number(int n);

// The progress: 进度百分之十二. Precondition: 0 <= percent < 10000.
std::string Progress(int percent);

// The time played: 耗时 12 秒. Precondition: seconds >= 0.
std::string Time(int seconds);

// The best time so far: 最佳 12 秒. Precondition: seconds >= 0.
std::string Best(int seconds);

// A record's date and time of day, as said: 1月1日 21点06分 (minutes always with two digits,
// so "6分" is never heard as "60"). Precondition: a real month, day, hour and minute.
std::string Date(int month, int day, int hour, int minute);

// The end of a game, said under the title 游戏结束 (GameOverTitle): 您共用时 12 秒 and, for a
// new best, ，新的最佳时间 after it.
std::string GameOverTitle();
std::string GameOver(int seconds, bool newBest);

// The animals by kind, 1..6, as the game's Chinese names them: 企鹅 青蛙 狗 小鸡 兔子 猫.
// Precondition: 1 <= kind <= 6.
std::string AnimalName(int kind);

// A cell's name: the animal (or 空 for an empty cell), 带奖章 for its badge, then its row and
// column: 企鹅，带奖章，第2行第1列. `value` is a cell value (board/cells.h).
std::string CellName(int value, int row, int col);
// A cell's name with the marks on it: ，已选中 when selected, ，提示 when hinted.
std::string MarkedCellName(const std::string& name, bool selected, bool hinted);

// What a press did, when the reader does not say it by itself.
std::string Refused();      // a swap lining up nothing
std::string Swapped();      // a swap that stands
std::string StillFalling(); // a press while pieces fall

// A game just started; `cell`: the cell the cursor starts on (CellName).
std::string NewGame(const std::string& cell);

// H: the hint's two cells (CellName), or that the pieces are still falling.
std::string Hint(const std::string& first, const std::string& second);
std::string NoHintWhileFalling();

// The board came to rest after a move: what it cleared (pieces of each kind, index 1..6),
// the progress; and, after it, the cell under the cursor when its animal changed meanwhile.
std::string AtRest(const std::array<int, 7>& cleared, int percent);
std::string CursorCellNow(const std::string& cell);

// The pause, and the game going on.
std::string Paused();
std::string Resumed();

// The board at rest has no swap left; `startKey`: the Start key's name (ui/keys.h).
std::string Stuck(std::string_view startKey);

// Until the first game, as the third panel reads out: how to start one.
std::string StartPrompt(std::string_view startKey);
// With the window's name while no game runs.
std::string StartHint(std::string_view startKey);

}  // namespace tavimo::spoken
