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

}  // namespace tavimo::spoken
