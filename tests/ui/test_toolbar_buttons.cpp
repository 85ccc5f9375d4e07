// The toolbar buttons as drawn: each caption whole under its picture, each picture at its own size.
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

#include "ui/drawing/artwork.h"
#include "window_at_rest.h"

namespace tavimo {
namespace {

struct ButtonCase {
    const char* name;
    QToolButton* TFormMain::*button;
    int image; // index of its toolbar picture
};

void PrintTo(const ButtonCase& b, std::ostream* out) { *out << b.name; }

const ButtonCase kButtons[] = {
    {"Start", &TFormMain::TBStart, 0}, {"Sound", &TFormMain::TBSound, 1}, {"Update", &TFormMain::TBUpdate, 4},
    {"About", &TFormMain::TBAbout, 2}, {"Quit", &TFormMain::TBQuit, 3},
};

class ToolbarButtonShown : public testing::WindowAtRest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    QToolButton& Button() const { return *(form.get()->*GetParam().button); }
    QRgb Face() const { return Button().palette().button().color().rgb(); }

    // The button as shown, at device resolution, cut to its button part (without a drop-down arrow).
    QImage Shown() const
    {
        QStyleOptionToolButton option;
        option.initFrom(&Button());
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = Button().menu() ? QStyleOptionToolButton::MenuButtonPopup : QStyleOptionToolButton::None;
        const QRect part = Button().style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, &Button());
        // From the window, which paints the toolbar's face behind the button.
        return form->grab(QRect(Button().mapTo(form.get(), part.topLeft()), part.size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

using ToolbarLooks = testing::WindowAtRest;

// The rows that hold ink (anything but the face) in `image` from row `from` on, counted from the first.
std::vector<int> InkRows(const QImage& image, QRgb face, int from = 0)
{
    std::vector<int> rows;
    int first = -1;
    for (int y = from; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = image.pixel(x, y) != face;
        if (!ink)
            continue;
        if (first < 0)
            first = y;
        rows.push_back(y - first);
    }
    return rows;
}

TEST_P(ToolbarButtonShown, CaptionIsWholeItsInkRowsThoseOfTheTextDrawnUnclipped)
{
    const QImage shown = Shown();
    const QRgb face = Face();
    // Below the picture: past its rows of ink and the blank row after them.
    int y = 0;
    auto blank = [&](int row) {
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, row) != face)
                return false;
        return true;
    };
    while (y < shown.height() && blank(y))
        ++y;
    while (y < shown.height() && !blank(y))
        ++y;
    ASSERT_LT(y, shown.height()) << "no caption under the picture";

    // The same text in the same font and colour, drawn with room all round.
    const qreal ratio = form->devicePixelRatio();
    QImage free(QSize(Button().width(), 60) * ratio, QImage::Format_RGB32);
    free.setDevicePixelRatio(ratio);
    free.fill(face);
    {
        QPainter painter(&free);
        painter.setFont(Button().font());
        painter.setPen(Button().palette().buttonText().color());
        painter.drawText(QRect(0, 20, Button().width(), 20), Qt::AlignHCenter | Qt::AlignTop, Button().text());
    }
    const std::vector<int> expected = InkRows(free, face);
    ASSERT_GT(expected.size(), 6u);
    EXPECT_EQ(InkRows(shown, face, y), expected) << Button().text().toStdString() << ": rows of ink, from the first";
}

TEST_P(ToolbarButtonShown, ShowsItsPictureAtItsOwnSizeForTheScreen)
{
    const qreal ratio = form->devicePixelRatio();
    // At ratio 1 the 16x16 picture of the image list itself; above, the one drawn for the screen.
    const QPixmap picture = ratio == 1 ? ToolbarImage(GetParam().image)
                                       : ToolbarIcon(GetParam().image).pixmap(QSize(16, 16), ratio);
    ASSERT_EQ(picture.size(), QSize(16, 16) * ratio);
    QImage expected(picture.size(), QImage::Format_RGB32);
    expected.fill(Face());
    QImage source = picture.toImage();
    source.setDevicePixelRatio(1); // device pixels onto device pixels
    QPainter(&expected).drawImage(0, 0, source); // transparent where its mask is
    const QImage shown = Shown();
    int found = 0;
    for (int y = 0; y + expected.height() <= shown.height(); ++y)
        for (int x = 0; x + expected.width() <= shown.width(); ++x)
            found += shown.copy(x, y, expected.width(), expected.height()) == expected;
    EXPECT_EQ(found, 1) << "the picture, pixel for pixel, once";
}

// The style's looks stay: raised under the pointer, sunk while pressed; the Sound button's arrow
// part drops its menu and its main part does not.
TEST_F(ToolbarLooks, HoverAndPressShowAndTheArrowPartDropsTheMenu)
{
    QToolButton& start = *form->TBStart;
    const QImage rest = start.grab().toImage();
    QCursor::setPos(start.mapToGlobal(start.rect().center()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(start.underMouse());
    const QImage hovered = start.grab().toImage();
    EXPECT_NE(hovered, rest);
    QTest::mousePress(&start, Qt::LeftButton, {}, start.rect().center());
    EXPECT_NE(start.grab().toImage(), hovered);
    QTest::mouseRelease(&start, Qt::LeftButton, {}, start.rect().center());

    QToolButton& sound = *form->TBSound;
    bool dropped = false;
    QTimer::singleShot(0, [&] {
        dropped = form->PopupMenu1->isVisible();
        form->PopupMenu1->close();
    });
    QTest::mouseClick(&sound, Qt::LeftButton, {}, QPoint(10, 18)); // main part
    QCoreApplication::processEvents();
    EXPECT_FALSE(dropped);
    QTimer::singleShot(0, [&] {
        dropped = form->PopupMenu1->isVisible();
        form->PopupMenu1->close();
    });
    QTest::mouseClick(&sound, Qt::LeftButton, {}, QPoint(sound.width() - 5, 18)); // arrow part
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped; })) << "the menu drops and the call returns";
}

INSTANTIATE_TEST_SUITE_P(Toolbar, ToolbarButtonShown, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavimo
