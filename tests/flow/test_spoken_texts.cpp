// The texts said to a screen reader: numbers, progress, times and dates as heard, no symbol left to spell.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "flow/spoken_texts.h"

namespace tavimo::spoken {
namespace {

TEST(SpokenTexts, NumbersAreSaidAsChineseNumerals)
{
    const std::pair<int, const char*> cases[] = {
        {0, "零"}, {1, "一"}, {9, "九"}, {10, "十"}, {12, "十二"}, {20, "二十"}, {99, "九十九"},
        {100, "一百"}, {101, "一百零一"}, {110, "一百一十"}, {115, "一百一十五"}, {1005, "一千零五"}, {2030, "二千零三十"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(Number(n), text) << n;
}

TEST(SpokenTexts, ProgressTimeAndBestReadWithoutSymbols)
{
    EXPECT_EQ(Progress(1), "进度百分之一");
    EXPECT_EQ(Progress(103), "进度百分之一百零三");
    EXPECT_EQ(Time(12), "耗时 12 秒");
    EXPECT_EQ(Best(0), "最佳 0 秒");
}

TEST(SpokenTexts, DatesAreMonthDayHourAndTwoDigitMinutes)
{
    EXPECT_EQ(Date(1, 1, 21, 6), "1月1日 21点06分");
    EXPECT_EQ(Date(12, 31, 0, 0), "12月31日 0点00分");
}

TEST(SpokenTexts, TheEndSaysTheTimeThenANewBest)
{
    EXPECT_EQ(GameOver(57, false), "您共用时 57 秒");
    EXPECT_EQ(GameOver(57, true), "您共用时 57 秒，新的最佳时间");
}

TEST(SpokenTexts, NoTextHoldsASymbolSpeechWouldSpellOut)
{
    // ASCII punctuation and Latin letters are read as symbol names or in English.
    const std::regex spelled("[:%/\\-!A-Za-z]|：|。|！");
    for (const std::string& text : {Progress(100), Time(5), Best(5), Date(3, 4, 5, 6), GameOver(5, true), GameOverTitle()})
        EXPECT_FALSE(std::regex_search(text, spelled)) << text;
}

}  // namespace
}  // namespace tavimo::spoken
