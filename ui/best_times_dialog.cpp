// The best-times table: one grid of labels per kind of game, the window's font and face colours.
#include "ui/best_times_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavimo {

namespace {

QLabel* Cell(const QString& text, Qt::Alignment alignment, bool bold = false)
{
    auto* label = new QLabel(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// One kind of game: a heading, then the records or the line saying there is none.
void AddSection(QVBoxLayout& layout, const QString& heading, const QList<BestTimes::Record>& records,
                const std::optional<BestTimes::Record>& newest)
{
    auto* title = Cell(heading, Qt::AlignLeft, true);
    title->setObjectName("SectionHeading");
    layout.addWidget(title);
    if (records.isEmpty()) {
        auto* none = Cell(BestTimesDialog::NoRecordsText(), Qt::AlignLeft);
        none->setObjectName("NoRecords");
        none->setContentsMargins(12, 0, 0, 0);
        layout.addWidget(none);
        return;
    }
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    const Qt::Alignment right = Qt::AlignRight, left = Qt::AlignLeft;
    grid->addWidget(Cell(QString::fromUtf8("名次"), right), 0, 0);
    grid->addWidget(Cell(QString::fromUtf8("用时"), right), 0, 1);
    grid->addWidget(Cell(QString::fromUtf8("日期"), left), 0, 2);
    bool marked = false; // two equal records: the mark goes on one
    for (int i = 0; i < records.size(); ++i) {
        const BestTimes::Record& r = records[i];
        const bool isNew = !marked && newest && r == *newest;
        marked = marked || isNew;
        const int row = i + 1;
        grid->addWidget(Cell(QString::number(row), right, isNew), row, 0);
        grid->addWidget(Cell(QString::fromUtf8("%1秒").arg(r.seconds), right, isNew), row, 1);
        grid->addWidget(Cell(r.date.toLocalTime().toString("yyyy-MM-dd HH:mm"), left, isNew), row, 2);
        if (isNew) {
            auto* mark = Cell(BestTimesDialog::NewMark(), left, true);
            mark->setObjectName("NewMark");
            QPalette red = mark->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            mark->setPalette(red);
            grid->addWidget(mark, row, 3);
        }
    }
    grid->setColumnMinimumWidth(3, 40); // the mark's place, so the table does not move when it comes
    layout.addLayout(grid);
}

}  // namespace

QString BestTimesDialog::NoRecordsText() { return QString::fromUtf8("还没有记录！"); }
QString BestTimesDialog::NewMark() { return QString::fromUtf8("新纪录！"); }

BestTimesDialog::BestTimesDialog(QWidget* owner, BestTimes& records, std::optional<std::uint32_t> seed,
                                 std::optional<Newest> newest)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("BestTimesDialog");
    setWindowTitle(QString::fromUtf8("最佳成绩"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12); // as the About dialog
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    const auto newestOf = [&](std::optional<std::uint32_t> kind) {
        return newest && newest->seed == kind ? std::optional(newest->record) : std::nullopt;
    };
    AddSection(*layout, QString::fromUtf8("普通游戏"), records.Records(std::nullopt), newestOf(std::nullopt));
    if (seed) {
        layout->addSpacing(6);
        AddSection(*layout, QString::fromUtf8("种子 %1").arg(*seed), records.Records(seed), newestOf(seed));
    }

    closeButton = new QPushButton(QString::fromUtf8("关闭"));
    closeButton->setFixedSize(75, 25);
    closeButton->setDefault(true); // Enter closes
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    closeButton->setFocus();
}

}  // namespace tavimo
