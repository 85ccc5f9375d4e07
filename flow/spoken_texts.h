// What the game says to a screen reader, written for the ear: the shown texts stay as they are,
// these are read aloud instead. Speech at a reader's default punctuation level reads out ":" "%"
// "-" and the full-width "：" "。" "！" by name (冒号, 百分号, 句号…), so the only mark is "，".
// UTF-8.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "board/cells.h"

namespace tavimo::spoken {

// `n` in Chinese numerals, as said aloud: 0 零, 10 十, 12 十二, 105 一百零五, 110 一百一十.
// Precondition: 0 <= n < 10000.
std::string Number(int n);

// `n` as said before a measure word (只, 格): as Number, but 两 for a leading 2 (两只, 两百).
// Precondition: 0 <= n < 10000.
std::string Count(int n);

// The progress: 进度百分之十二. Precondition: 0 <= percent < 10000.
std::string Progress(int percent);

// The progress in short, where a move's outcome is said: 进度十二. Precondition as Progress.
std::string ShortProgress(int percent);

// A piece: its animal, with 带奖章 after it for the badge; 空 for an empty cell. `value` is a
// cell value (board/cells.h).
std::string Piece(int value);

// A cell as the cursor reaching it says it: the piece, then its place, 兔子，第2行第4列
// (rows and columns 1..8). With the marks the board shows on it: 已选中, 提示.
std::string Cell(int value, int row, int col);
std::string Cell(int value, int row, int col, bool selected, bool hinted);

// A game just started, and the cell the cursor starts on: 新游戏，光标在 猫，第1行第1列.
std::string GameStart(int value, int row, int col);

// A swap that lines up nothing.
std::string Refused();

// A key pressed while pieces fall, the hint's included: 还在落下.
std::string StillFalling();

// The hint, said from its first cell, where the cursor is put: the way to the partner, with
// the steps when they are more than one, then the partner's piece: 往下，兔子; 往右三格，猫.
// Precondition: the cells share a row or a column and differ.
std::string Hint(int row1, int col1, int row2, int col2, int partnerValue);

// A move's outcome once the board rests, the rest first so that the next key can follow at once:
// 棋盘已停, what was cleared (`cleared[kind]`, kinds 1..6: 消除三只猫，两只狗), the short progress,
// and, when the piece under the cursor changed meanwhile, that piece: 光标处 兔子.
std::string Rest(const std::array<int, kKindCount + 1>& cleared, int percent, std::optional<int> cursorValue);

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

}  // namespace tavimo::spoken
