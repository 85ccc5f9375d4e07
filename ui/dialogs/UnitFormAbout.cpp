// The About dialog: its fixed layout, texts and key handling.
#include "ui/dialogs/UnitFormAbout.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "ui/drawing/artwork.h"
#include "desktop/build_settings.h"
#include "ui/dialogs/url_label.h"

namespace tavimo {
namespace {

// The right edge (left + width) that both captions of the links end at.
constexpr int kCaptionRight = 96;

QLabel* MakeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(0);
    label->setAutoFillBackground(false);
    return label;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const QStringList& lines)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setReadOnly(true);
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWidth(1);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setGeometry(35, 136, 246, 99);
    return memo;
}

}  // namespace

TFormAbout::TFormAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(302, 267);
    setSizeGripEnabled(false);

    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPixelSize(12);
    setFont(dialogFont);

    // Created in the order of the tab chain's owners, so that the focus chain
    // runs Button1, Memo2, Memo1 even before the explicit tab order below.
    BuildLinks();
    BuildTitle();

    Button1 = new QPushButton(QStringLiteral("关闭"), this);
    Button1->setGeometry(208, 240, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TFormAbout::Button1Click);

    BuildHowToPlay();
    setTabOrder(Button1, Memo2);
    setTabOrder(Memo2, Memo1);
    Button1->setFocus();
}

// The home page and the mail address, each under a caption that ends at kCaptionRight.
void TFormAbout::BuildLinks()
{
    Label5 = MakeLabel(this, QStringLiteral("主页:"));
    Label5->setAccessibleName(QString::fromUtf8("主页")); // speech reads ":" out as a word
    Label5->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label5->adjustSize();
    Label5->move(kCaptionRight - Label5->width(), 90);

    RzURLLabel4 = new TRzURLLabel(this);
    RzURLLabel4->setText(QString::fromUtf8(settings::kHomePageUrl));
    RzURLLabel4->SetURL(QString::fromUtf8(settings::kHomePageUrl));
    RzURLLabel4->adjustSize();
    RzURLLabel4->move(101, 89);
    RzURLLabel4->setAccessibleName(QString::fromUtf8("主页")); // the caption, without its colon

    Label6 = MakeLabel(this, QStringLiteral("邮件:"));
    Label6->setAccessibleName(QString::fromUtf8("邮件"));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label6->setGeometry(8, 114, kCaptionRight - 8, 13);

    RzURLLabel1 = new TRzURLLabel(this);
    RzURLLabel1->setText(QString::fromUtf8(settings::kMailAddress));
    RzURLLabel1->SetURL(QStringLiteral("mailto:") + QString::fromUtf8(settings::kMailAddress));
    RzURLLabel1->adjustSize();
    RzURLLabel1->move(100, 113);
    RzURLLabel1->setAccessibleName(QString::fromUtf8("邮件"));
}

// The icon, the game's name and its version.
void TFormAbout::BuildTitle()
{
    Image1 = new QLabel(this);
    Image1->setPixmap(MainIconPixmap(devicePixelRatio()));  // crisp on a screen that scales
    Image1->setAutoFillBackground(false); // the icon's transparent parts show the face
    Image1->setGeometry(136, 8, 32, 32);

    Label1 = MakeLabel(this, QStringLiteral("Tavimo"));
    QFont titleFont(font());
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, titlePalette.color(QPalette::ButtonText));
    Label1->setPalette(titlePalette);
    Label1->adjustSize();
    Label1->move(73, 50);

    Label2 = MakeLabel(this, QStringLiteral("(Ver %1)").arg(settings::kVersion));
    Label2->setAccessibleName(QString::fromUtf8("版本 %1").arg(settings::kVersion));
    Label2->adjustSize();
    Label2->move(127, 70);
}

// How to play, in English (never shown) and in Chinese.
void TFormAbout::BuildHowToPlay()
{
    Memo2 = MakeMemo(this, {
        QStringLiteral("How to play:"),
        QStringLiteral("      The left mouse button click on an "),
        QStringLiteral("       animal picture, then click the adjacent "),
        QStringLiteral("       one, then swap the two picture."),
        QStringLiteral("      The same animal pictures, three or "),
        QStringLiteral("       more side by side, it disappeared."),
    });
    Memo2->setVisible(false);

    Memo1 = MakeMemo(this, {
        QStringLiteral("玩法:"),
        QStringLiteral("        鼠标左键点击一个动物头像，再点击相"),
        QStringLiteral("        邻的一个，则这两个头像互换。"),
        QStringLiteral("        碰到三个或以上就可以消掉。"),
    });
    // A caret that the arrows move, so that a screen reader can read it line by line; it shows
    // only while the memo has the focus, and the text stays read-only.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setAccessibleName(QString::fromUtf8("玩法"));
}

TFormAbout::~TFormAbout() = default;

void TFormAbout::Button1Click()
{
    close(); // ends a modal showing with Rejected, like the close box
}

void TFormAbout::keyPressEvent(QKeyEvent* event)
{
    // No cancel button, so Escape does nothing; everything else is the
    // dialog's usual handling (Enter on the focused close button closes).
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tavimo
