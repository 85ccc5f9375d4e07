// The fonts built into the browser's program: registered as the application starts, before any
// window, with no call of the game's own.
#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

TEST(BundledFonts, TheSubsetIsRegisteredAsTheApplicationStarts)
{
    // The first font the application added: the subset, under its family name, which the
    // platform's font fallback finds for the Chinese texts.
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(0), QStringList{QStringLiteral("WenQuanYi Micro Hei")});
}
