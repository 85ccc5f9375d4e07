// The texts said to a screen reader, written for the ear.
#include "flow/spoken_texts.h"

#include <cstdio>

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

std::string Progress(int percent) { return "进度百分之" + Number(percent); }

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

std::string CellName(int value, int row, int col)
{
    const int kind = value % 10;
    std::string what = kind >= 1 && kind <= 6 ? AnimalName(kind) : "空";
    if (kind != 0 && value / 10 != 0)
        what += "，带奖章";
    return what + "，第" + std::to_string(row) + "行第" + std::to_string(col) + "列";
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
std::string Swapped() { return "交换"; }
std::string StillFalling() { return "棋子还在落下"; }

std::string NewGame(const std::string& cell) { return "新游戏，光标在 " + cell; }

std::string Hint(const std::string& first, const std::string& second) { return "提示，" + first + "，和 " + second + " 交换"; }
std::string NoHintWhileFalling() { return "棋子还在落下，停下后再按 H 提示"; }

std::string AtRest(const std::array<int, 7>& cleared, int percent)
{
    std::string what;
    for (int kind = 1; kind <= 6; ++kind) {
        if (cleared[kind] <= 0)
            continue;
        if (!what.empty())
            what += "、";
        what += std::to_string(cleared[kind]) + " 只" + AnimalName(kind);
    }
    return "消除 " + what + "，" + Progress(percent) + "，棋盘已停";
}

std::string CursorCellNow(const std::string& cell) { return "，光标处 " + cell; }

std::string Paused() { return "游戏暂停"; }
std::string Resumed() { return "游戏继续"; }

std::string Stuck(std::string_view startKey) { return "死局，没有可以交换的了，请按 " + std::string(startKey) + " 开始"; }

std::string StartPrompt(std::string_view startKey) { return "按 " + std::string(startKey) + " 或点开始"; }
std::string StartHint(std::string_view startKey) { return "按 " + std::string(startKey) + " 开始新游戏"; }

}  // namespace tavimo::spoken
