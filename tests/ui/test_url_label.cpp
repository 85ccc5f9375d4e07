// Link label: which targets it hands to the desktop, when a click counts, how it looks before and after.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

#include "desktop_recorder.h"
#include "ui/dialogs/url_label.h"

namespace tavimo {
namespace {

using testing::CountPixels;
using testing::DesktopRecorder;

class UrlLabel : public ::testing::Test {
protected:
    UrlLabel()
    {
        host.resize(300, 60);
        label = new TRzURLLabel(&host);
        label->setGeometry(10, 10, 200, 16);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QPoint Inside() const { return label->rect().center(); }

    QWidget host;
    TRzURLLabel* label = nullptr;
};

TEST_F(UrlLabel, LooksLikeALinkUnderlinedWithHandPointerAndNoBackground)
{
    label->setText(QStringLiteral("https://tavimo.example.org/"));
    EXPECT_EQ(label->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(label->font().pixelSize(), 11);
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// The underline is a solid run of the text colour, so the colour shows in exact pixels.
TEST_F(UrlLabel, ShowsVisitedColourOnlyOnceTheDesktopAcceptedAndKeepsIt)
{
    DesktopRecorder desktop(/*accepts=*/false);
    label->setText(QStringLiteral("https://tavimo.example.org/"));

    EXPECT_GT(CountPixels(label->grab().toImage(), TRzURLLabel::UnvisitedColor), 20);
    EXPECT_EQ(CountPixels(label->grab().toImage(), TRzURLLabel::VisitedColor), 0);

    QTest::mouseClick(label, Qt::LeftButton, {}, Inside());
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_FALSE(label->Visited()) << "a refused address must not look visited";
    EXPECT_GT(CountPixels(label->grab().toImage(), TRzURLLabel::UnvisitedColor), 20);
    EXPECT_EQ(CountPixels(label->grab().toImage(), TRzURLLabel::VisitedColor), 0);

    desktop.SetAccepts(true);
    QTest::mouseClick(label, Qt::LeftButton, {}, Inside());
    EXPECT_TRUE(label->Visited());
    EXPECT_GT(CountPixels(label->grab().toImage(), TRzURLLabel::VisitedColor), 20);
    EXPECT_EQ(CountPixels(label->grab().toImage(), TRzURLLabel::UnvisitedColor), 0);

    desktop.SetAccepts(false);
    QTest::mouseClick(label, Qt::LeftButton, {}, Inside());
    EXPECT_EQ(desktop.opened.size(), 3u);
    EXPECT_TRUE(label->Visited()) << "once visited, it stays visited";
    EXPECT_GT(CountPixels(label->grab().toImage(), TRzURLLabel::VisitedColor), 20);
}

// A dark colour scheme as desktop themes give one: light text on a near-black window.
QPalette DarkPalette(const QColor& window)
{
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

TEST(LinkColour, ALightPaletteKeepsTheStatedColoursADarkOneGetsReadableOnes)
{
    for (const QColor& stated : {TRzURLLabel::UnvisitedColor, TRzURLLabel::VisitedColor}) {
        EXPECT_EQ(ReadableLinkColor(stated, QApplication::palette()), stated);
        QPalette light = QApplication::palette();
        light.setColor(QPalette::Window, QColor(255, 255, 255));
        EXPECT_EQ(ReadableLinkColor(stated, light), stated);
        for (const QColor& window : {QColor(34, 32, 32), QColor(53, 53, 53), QColor(0, 0, 0), QColor(70, 70, 90)}) {
            const QColor shown = ReadableLinkColor(stated, DarkPalette(window));
            EXPECT_GE(ContrastRatio(shown, window), 4.5) << qPrintable(shown.name()) << " on " << qPrintable(window.name());
            // Lighter, of the same hue: the link still reads as blue, the visited one as brown.
            EXPECT_GT(shown.lightness(), stated.lightness());
            EXPECT_NEAR(shown.hslHue(), stated.hslHue(), 3) << qPrintable(shown.name());
        }
    }
    EXPECT_LT(ContrastRatio(TRzURLLabel::UnvisitedColor, QColor(34, 32, 32)), 2.0) << "the stated colour, barely readable";
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

TEST_F(UrlLabel, UnderADarkPaletteTheLinkIsDrawnReadableAndFollowsAThemeChange)
{
    DesktopRecorder desktop(/*accepts=*/true);
    label->setText(QStringLiteral("https://tavimo.example.org/"));
    const QPalette dark = DarkPalette(QColor(34, 32, 32));
    host.setPalette(dark);
    const QColor unvisited = ReadableLinkColor(TRzURLLabel::UnvisitedColor, dark);
    EXPECT_GT(CountPixels(label->grab().toImage(), unvisited), 20);
    EXPECT_EQ(CountPixels(label->grab().toImage(), TRzURLLabel::UnvisitedColor), 0);

    QTest::mouseClick(label, Qt::LeftButton, {}, Inside());
    ASSERT_TRUE(label->Visited());
    EXPECT_GT(CountPixels(label->grab().toImage(), ReadableLinkColor(TRzURLLabel::VisitedColor, dark)), 20);

    // Back to a light theme: the stated colour again.
    host.setPalette(QApplication::palette());
    EXPECT_GT(CountPixels(label->grab().toImage(), TRzURLLabel::VisitedColor), 20);
}

struct TargetCase {
    const char* name;
    const char* url;
    const char* text;
    std::optional<const char*> opened; // what reaches the desktop, if anything
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class UrlLabelTarget : public UrlLabel, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(UrlLabelTarget, ClickOpensOnlyAnHttpOrMailTarget)
{
    const TargetCase& c = GetParam();
    DesktopRecorder desktop;
    label->SetURL(QString::fromUtf8(c.url));
    label->setText(QString::fromUtf8(c.text));

    QTest::mouseClick(label, Qt::LeftButton, {}, Inside());

    if (c.opened) {
        ASSERT_EQ(desktop.opened.size(), 1u);
        EXPECT_EQ(desktop.opened[0], QUrl(QString::fromUtf8(*c.opened)));
        EXPECT_TRUE(label->Visited());
    } else {
        EXPECT_TRUE(desktop.opened.empty()) << desktop.opened[0].toString().toStdString();
        EXPECT_FALSE(label->Visited());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UrlLabelTarget,
    ::testing::Values(
        TargetCase{"HttpsUrl", "https://tavimo.example.org/", "shown text", "https://tavimo.example.org/"},
        TargetCase{"HttpUrl", "http://tavimo.example.org/a?b=1", "x", "http://tavimo.example.org/a?b=1"},
        TargetCase{"UpperCaseScheme", "HTTPS://tavimo.example.org/", "x", "https://tavimo.example.org/"},
        TargetCase{"MailUrl", "mailto:tavimo@example.org", "tavimo@example.org", "mailto:tavimo@example.org"},
        TargetCase{"BlankUrlTakesText", "   ", "https://text.example.org/", "https://text.example.org/"},
        TargetCase{"EmptyUrlTakesText", "", " https://text.example.org/ ", "https://text.example.org/"},
        TargetCase{"EmptyUrlBlankText", "", "   ", std::nullopt},
        TargetCase{"EmptyUrlEmptyText", "", "", std::nullopt},
        TargetCase{"MailWithoutAddress", "mailto:", "x", std::nullopt},
        TargetCase{"HttpWithoutHost", "http://", "x", std::nullopt},
        TargetCase{"FileUrl", "file:///etc/passwd", "x", std::nullopt},
        TargetCase{"ScriptUrl", "javascript:alert(1)", "x", std::nullopt},
        TargetCase{"NetworkShare", "smb://host/share", "x", std::nullopt},
        TargetCase{"ProgramPath", "/usr/bin/xterm", "x", std::nullopt},
        TargetCase{"TextIsAPath", "", "/usr/bin/xterm", std::nullopt}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST_F(UrlLabel, OnlyALeftPressAndReleaseOverTheLabelCounts)
{
    DesktopRecorder desktop;
    label->SetURL(QStringLiteral("https://tavimo.example.org/"));
    label->setText(QStringLiteral("https://tavimo.example.org/"));

    QTest::mouseClick(label, Qt::RightButton, {}, Inside());
    QTest::mouseClick(label, Qt::MiddleButton, {}, Inside());
    // Pressed over the label, released after moving off it: the player changed their mind.
    QTest::mousePress(label, Qt::LeftButton, {}, Inside());
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, Inside().y()));
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_FALSE(label->Visited());

    QTest::mouseClick(label, Qt::LeftButton, {}, Inside());
    EXPECT_EQ(desktop.opened.size(), 1u);
}

}  // namespace
}  // namespace tavimo
