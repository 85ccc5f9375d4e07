// What the player sees, pixel for pixel: the window at rest, after Start with a seeded board, with
// the Sound menu open, and the About dialog, compared with the PNGs under tests/ui/reference/.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>


#include "flow/program.h"
#include "support/image_fuzz.h"
#include "ui/dialogs/UnitFormAbout.h"
#include "window_at_rest.h"

namespace tavimo {
namespace {

// The families that draw the window's texts here: its Latin font and the fallback for Chinese.
QStringList FontsOf(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    families.sort(); // the runs come in no fixed order
    return families;
}

class ReferenceImage : public testing::WindowAtRest {
protected:
    void SetUp() override
    {
        WindowAtRest::SetUp();
        const QStringList fonts = FontsOf(form->font(), QString::fromUtf8("Tavimo 开始"))
                                  + FontsOf(QFont("Verdana"), QStringLiteral("https"));
        if (fonts != QStringList{"Liberation Sans", "WenQuanYi Micro Hei", "DejaVu Sans"})
            GTEST_SKIP() << "the references are drawn with Liberation Sans, WenQuanYi Micro Hei and DejaVu Sans "
                            "(fonts-liberation, fonts-wqy-microhei, fonts-dejavu-core); here the texts are drawn with "
                         << fonts.join(", ").toStdString();
    }

    // Compares `shown` with the reference called `name` for this screen's ratio. A difference
    // beyond what is allowed fails and leaves the image shown and a picture of the difference in
    // the build folder; TAVIMO_UPDATE_REFERENCES=1 writes the image shown as the new reference instead.
    void Compare(QImage shown, const QString& name) const
    {
        const QString file = QStringLiteral("%1@%2x.png").arg(name).arg(form->devicePixelRatio());
        const QString referencePath = QStringLiteral(TAVIMO_REFERENCE_DIR "/") + file;
        shown = shown.convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        shown.setDotsPerMeterX(3780); // 96 dots per inch, whatever the screen: the same bytes each time
        shown.setDotsPerMeterY(3780);
        if (qEnvironmentVariable("TAVIMO_UPDATE_REFERENCES") == "1") {
            ASSERT_TRUE(QDir().mkpath(TAVIMO_REFERENCE_DIR));
            ASSERT_TRUE(shown.save(referencePath)) << referencePath.toStdString();
            std::printf("wrote %s\n", qPrintable(referencePath));
            return;
        }
        const testing::Fuzz allowed = testing::AllowedAtRatio(form->devicePixelRatio());
        const QImage reference(referencePath);
        QImage difference(shown.size().expandedTo(reference.size()), QImage::Format_RGB32);
        const testing::ImageDifference d = testing::Differences(shown, reference, allowed, [&](int x, int y, int steps) {
            // What is the same, faded; what differs within the allowance, in orange; beyond it, in red.
            const int grey = 170 + (shown.rect().contains(x, y) ? qGray(shown.pixel(x, y)) : 0) / 3;
            difference.setPixel(x, y, steps == 0               ? qRgb(grey, grey, grey)
                                      : steps <= allowed.steps ? qRgb(255, 160, 0)
                                                               : qRgb(255, 0, 0));
        });
        const QString out = QStringLiteral(TAVIMO_REFERENCE_OUTPUT_DIR "/");
        const QString shownPath = out + file, differencePath = out + QString(file).replace(".png", "-difference.png");
        if (d.Within(allowed)) {
            // Nothing left from an earlier run that differed.
            QFile::remove(shownPath);
            QFile::remove(differencePath);
            return;
        }
        QDir().mkpath(out);
        shown.save(shownPath);
        difference.save(differencePath);
        ADD_FAILURE() << (reference.isNull() ? "no reference image " : "differs from ") << referencePath.toStdString()
                      << " in " << d.differing << " pixels, by up to " << d.largest << " steps in a channel ("
                      << d.beyond << " beyond the " << allowed.steps << " allowed; at most " << allowed.pixels
                      << " pixels may differ) (shown " << shown.width() << "x" << shown.height() << ", reference "
                      << reference.width() << "x" << reference.height() << ").\n  shown: " << shownPath.toStdString()
                      << "\n  difference (red beyond the allowance, orange within): " << differencePath.toStdString()
                      << "\n  A deliberate change: run again with TAVIMO_UPDATE_REFERENCES=1 and commit the new "
                         "reference with the change.";
    }

    // Runs `look` while the modal pop-up or dialog that `open` shows is up, then closes it.
    template <typename Open, typename Look>
    void WhileOpen(Open open, Look look)
    {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QWidget* popup = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                : QApplication::activeModalWidget();
            ASSERT_NE(popup, nullptr);
            look(*popup);
            looked = true;
            popup->close();
        });
        open(); // returns with it up (open(), popup()); `look` runs as events are handled
        EXPECT_TRUE(QTest::qWaitFor([&] { return looked; }));
    }
};

TEST_F(ReferenceImage, WindowBeforeTheFirstGame)
{
    Compare(form->grab().toImage(), "window-before-first-game");
}

TEST_F(ReferenceImage, WindowAfterStartWithSeed99)
{
    Program.SeedOverride = 99; // as --seed 99
    form->TBStartClick();
    form->Timer1->stop(); // the heartbeat is the test's to drive: no tick between Start and the image
    Compare(form->grab().toImage(), "window-after-start-seed-99");
}

TEST_F(ReferenceImage, SoundMenuOpen)
{
    QImage shown;
    WhileOpen([&] { QTest::mouseClick(form->TBSound, Qt::LeftButton, {}, QPoint(form->TBSound->width() - 5, 18)); },
              [&](QWidget& menu) {
                  ASSERT_EQ(&menu, form->PopupMenu1);
                  // The window with the menu over it, where the menu stands on the screen.
                  shown = form->grab().toImage();
                  QPainter painter(&shown);
                  painter.drawImage(menu.pos() - form->pos(), menu.grab().toImage());
              });
    Compare(shown, "sound-menu-open");
}

TEST_F(ReferenceImage, AboutDialog)
{
    QImage shown;
    WhileOpen([&] { form->TBAboutClick(); }, [&](QWidget& dialog) {
        ASSERT_NE(qobject_cast<TFormAbout*>(&dialog), nullptr);
        shown = dialog.grab().toImage();
    });
    Compare(shown, "about-dialog");
}

}  // namespace
}  // namespace tavimo
