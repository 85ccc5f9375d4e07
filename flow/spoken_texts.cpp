// The texts said to a screen reader, written for the ear.
#include "flow/spoken_texts.h"

#include <cstdio>
#include <cstdlib>

namespace tavimo::spoken {

std::string Number(int n)
{
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const kPlaces[] = {"千", "百", "十", ""};
    if (n == 0)
        return kDigits[0];
    const int digits[] = {n / 1000 % 10, n / 100 % 10, n / 10 % 10, n % 10};
    std::string text;
    bool started = false, gap = false;
    for (int i = 0; i < 4; ++i) {
        if (digits[i] == 0) {
            gap = started; // one 零 for a run of zeros inside the number, none at its end
            continue;
        }
        if (gap)
            text += kDigits[0];
        gap = false;
        // 十二, not 一十二, when the tens lead; 一百一十 inside a larger number.
        if (!(i == 2 && !started && digits[i] == 1))
            text += kDigits[digits[i]];
        text += kPlaces[i];
        started = true;
    }
    return text;
}

std::string Count(int n)
{
    const std::string text = Number(n);
    static const std::string kTwo = "二";
    // 两 for a 2 that leads the number and is not a ten's: 两只, 两百, but 十二只, 二十只.
    if (text.compare(0, kTwo.size(), kTwo) == 0 && (n < 10 || n >= 100))
        return "两" + text.substr(kTwo.size());
    return text;
}

std::string Progress(int percent) { return "进度百分之" + Number(percent); }

std::string ShortProgress(int percent) { return "进度" + Number(percent); }

std::string Time(int seconds) { return "耗时 " + std::to_string(seconds) + " 秒"; }

std::string Best(int seconds) { return "最佳 " + std::to_string(seconds) + " 秒"; }

std::string Date(int month, int day, int hour, int minute)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d月%d日 %d点%02d分", month, day, hour, minute);
    return text;
}

std::string GameOverTitle() { return "游戏结束"; }

std::string GameOver(int seconds, bool newBest)
{
    std::string text = "您共用时 " + std::to_string(seconds) + " 秒";
    if (newBest)
        text += "，新的最佳时间";
    return text;
}

std::string AnimalName(int kind)
{
    static const char* const kAnimals[] = {"企鹅", "青蛙", "狗", "小鸡", "兔子", "猫"};
    return kAnimals[kind - 1];
}

std::string Piece(int value)
{
    const int kind = KindOf(value);
    if (kind < 1 || kind > kKindCount)
        return "空";
    return MarkerOf(value) != 0 ? AnimalName(kind) + "，带奖章" : AnimalName(kind);
}

std::string CellName(int value, int row, int col)
{
    return Piece(value) + "，第" + std::to_string(row) + "行第" + std::to_string(col) + "列";
}

std::string MarkedCellName(const std::string& name, bool selected, bool hinted)
{
    std::string text = name;
    if (selected)
        text += "，已选中";
    if (hinted)
        text += "，提示";
    return text;
}

std::string Refused() { return "不能交换，没有连成三个"; }
std::string StillFalling() { return "还在落下"; }

std::string NewGame(const std::string& cell) { return "新游戏，光标在 " + cell; }

std::string Hint(int row1, int col1, int row2, int col2, int partnerValue)
{
    const int steps = row1 != row2 ? std::abs(row2 - row1) : std::abs(col2 - col1);
    std::string text = row2 > row1 ? "往下" : row2 < row1 ? "往上" : col2 > col1 ? "往右" : "往左";
    if (steps > 1)
        text += Count(steps) + "格";
    return text + "，" + Piece(partnerValue);
}

std::string AtRest(const std::array<int, kKindCount + 1>& cleared, int percent)
{
    std::string text = "棋盘已停";
    bool first = true;
    for (int kind = 1; kind <= kKindCount; ++kind) {
        if (cleared[kind] <= 0)
            continue;
        text += (first ? "，消除" : "，") + Count(cleared[kind]) + "只" + AnimalName(kind);
        first = false;
    }
    return text + "，" + ShortProgress(percent);
}

std::string CursorPieceNow(int value) { return "，光标处 " + Piece(value); }

std::string Paused() { return "游戏暂停"; }
std::string Resumed() { return "游戏继续"; }

std::string Stuck(std::string_view startKey) { return "死局，没有可以交换的了，请按 " + std::string(startKey) + " 开始"; }

std::string StartHint(std::string_view startKey) { return "按 " + std::string(startKey) + " 开始新游戏"; }

}  // namespace tavimo::spoken
