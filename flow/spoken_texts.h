// What the game says to a screen reader, written for the ear: the shown texts stay as they are,
// these are read aloud instead. Speech at a reader's default punctuation level reads out ":" "%"
// "-" and the full-width "：" "。" "！" by name (冒号, 百分号, 句号…), so the only mark is "，".
// What is said during play is said at play's pace: what the next key depends on comes first, and
// it is short, with its numbers as words (两只, not "2 只", which speech reads 二只). UTF-8.
#pragma once
#include <array>
#include <string>
#include <string_view>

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

// A piece: its animal (or 空 for an empty cell), and 带奖章 for its badge: 企鹅，带奖章.
// `value` is a cell value (board/cells.h).
std::string Piece(int value);

// A cell's name: the piece, then its row and column: 企鹅，带奖章，第2行第1列.
std::string CellName(int value, int row, int col);
// A cell's name with the marks on it: ，已选中 when selected, ，提示 when hinted.
std::string MarkedCellName(const std::string& name, bool selected, bool hinted);

// What a press did, when the reader does not say it by itself (a swap that stands is said by
// the rest, once the pieces have fallen).
std::string Refused();      // a swap lining up nothing
std::string StillFalling(); // a key while pieces fall, H included: 还在落下

// A game just started; `cell`: the cell the cursor starts on (CellName).
std::string NewGame(const std::string& cell);

// H: the hint, said from its first cell, where the cursor goes and whose name the reader says
// anyway: the way to the partner, with the steps when they are more than one, then the
// partner's piece: 往下，兔子; 往右三格，猫. Precondition: the cells share a row or a column and
// differ.
std::string Hint(int row1, int col1, int row2, int col2, int partnerValue);

// The board came to rest after a move. First that it rests, so that the next key can follow at
// once, then what it cleared (pieces of each kind, index 1..6) and the short progress:
// 棋盘已停，消除三只小鸡，两只猫，进度七. After it, the piece under the cursor when its animal
// changed meanwhile (the player knows where the cursor is): ，光标处 兔子.
std::string AtRest(const std::array<int, kKindCount + 1>& cleared, int percent);
std::string CursorPieceNow(int value);

// The pause, and the game going on.
std::string Paused();
std::string Resumed();

// The board at rest has no swap left; `startKey`: the Start key's name (ui/keys.h).
std::string Stuck(std::string_view startKey);

// How to start a game, said with the window's name while no game runs (the third panel's shorter
// prompt is StartPrompt, flow/third_panel.h).
std::string StartHint(std::string_view startKey);

}  // namespace tavimo::spoken
