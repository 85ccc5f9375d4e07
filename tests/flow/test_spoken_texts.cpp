// The texts said to a screen reader: numbers, progress, times and dates as heard, no symbol left to
// spell; play's texts short, with what the next key depends on first.
#include <gtest/gtest.h>

#include <array>
#include <optional>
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

TEST(SpokenTexts, CountsBeforeAMeasureWordSayTwoAsLiang)
{
    const std::pair<int, const char*> cases[] = {
        {1, "一"}, {2, "两"}, {3, "三"}, {12, "十二"}, {20, "二十"}, {22, "二十二"}, {200, "两百"}, {2002, "两千零二"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(Count(n), text) << n;
}

TEST(SpokenTexts, ProgressTimeAndBestReadWithoutSymbols)
{
    EXPECT_EQ(Progress(1), "进度百分之一");
    EXPECT_EQ(Progress(103), "进度百分之一百零三");
    EXPECT_EQ(ShortProgress(7), "进度七");
    EXPECT_EQ(ShortProgress(100), "进度一百");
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

TEST(SpokenTexts, CellsArePieceThenPlaceThenMarks)
{
    EXPECT_EQ(CellName(5, 2, 4), "兔子，第2行第4列");
    EXPECT_EQ(CellName(CellValue(6, 1), 8, 1), "猫，带奖章，第8行第1列");
    EXPECT_EQ(CellName(CellValue(0, 1), 1, 1), "空，第1行第1列") << "an empty cell wears no badge";
    EXPECT_EQ(MarkedCellName(CellName(1, 3, 3), true, true), "企鹅，第3行第3列，已选中，提示");
    EXPECT_EQ(NewGame(CellName(4, 1, 1)), "新游戏，光标在 小鸡，第1行第1列");
}

TEST(SpokenTexts, TheHintSaysTheWayFromTheCursorThenThePartnerOnly)
{
    struct Case {
        int row1, col1, row2, col2, partner;
        const char* text;
    };
    const Case cases[] = {
        {2, 4, 3, 4, 5, "往下，兔子"},
        {2, 4, 2, 5, 6, "往右，猫"},
        {2, 4, 1, 4, 1, "往上，企鹅"},
        {2, 4, 2, 3, 2, "往左，青蛙"},
        {1, 1, 1, 3, 3, "往右两格，狗"},
        {1, 8, 8, 8, CellValue(4, 1), "往下七格，小鸡，带奖章"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hint(c.row1, c.col1, c.row2, c.col2, c.partner), c.text) << c.text;
}

TEST(SpokenTexts, TheRestSaysTheBoardIsStillFirst)
{
    std::array<int, kKindCount + 1> cleared{};
    cleared[4] = 3;
    EXPECT_EQ(AtRest(cleared, 7), "棋盘已停，消除三只小鸡，进度七");
    cleared[6] = 2;
    cleared[1] = 12;
    EXPECT_EQ(AtRest(cleared, 23) + CursorPieceNow(CellValue(5, 1)),
              "棋盘已停，消除十二只企鹅，三只小鸡，两只猫，进度二十三，光标处 兔子，带奖章");
    // Nothing counted (a board that cleared nothing the narration saw): no empty list.
    EXPECT_EQ(AtRest({}, 0), "棋盘已停，进度零");
}

TEST(SpokenTexts, NoTextHoldsASymbolOrADigitSpeechWouldSpellOut)
{
    // ASCII punctuation and Latin letters are read as symbol names or in English; 、 and digits
    // next to other numbers are heard as pauses and numbers run together.
    const std::regex spelled("[:%/\\-!A-Za-z]|：|。|！|、");
    std::array<int, kKindCount + 1> cleared{};
    cleared[1] = cleared[2] = cleared[3] = cleared[4] = cleared[5] = cleared[6] = 2;
    const std::string rest = AtRest(cleared, 99) + CursorPieceNow(16);
    for (const std::string& text : {Progress(100), ShortProgress(100), Time(5), Best(5), Date(3, 4, 5, 6),
                                    GameOver(5, true), GameOverTitle(), MarkedCellName(CellName(11, 1, 1), true, true),
                                    NewGame(CellName(1, 1, 1)), Refused(), StillFalling(), Hint(1, 1, 1, 8, 16), rest,
                                    Paused(), Resumed()})
        EXPECT_FALSE(std::regex_search(text, spelled)) << text;
    // What is said at play's pace carries no digit: every number in it is a word.
    for (const std::string& text : {Hint(1, 1, 1, 8, 16), rest, StillFalling(), ShortProgress(57)})
        EXPECT_FALSE(std::regex_search(text, std::regex("[0-9]"))) << text;
}

}  // namespace
}  // namespace tavimo::spoken
