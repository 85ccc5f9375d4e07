// What the game says to a screen reader, written for the ear: the shown texts stay as they are,
// these are read aloud instead. Speech at a reader's default punctuation level reads out ":" "%"
// "-" and the full-width "：" "。" "！" by name (冒号, 百分号, 句号…), so the only mark is "，".
// UTF-8.
#pragma once
#include <string>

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

}  // namespace tavimo::spoken
