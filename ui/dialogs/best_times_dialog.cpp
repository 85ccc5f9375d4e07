// The best-times table: one grid of labels per kind of game, the window's font and face colours.
#include "ui/dialogs/best_times_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "flow/spoken_texts.h"
#include "ui/dialogs/records_table.h"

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

// The widest text of each column, from a full table's texts and the ones shown: every
// section's grid gets these widths, so the columns line up and an empty table is as wide as a
// full one.
class Columns {
public:
    explicit Columns(const QFont& font)
    {
        QFont bold = font;
        bold.setBold(true);
        const auto width = [](const QString& text, const QFont& f) {
            QLabel probe(text);
            probe.setFont(f);
            return probe.sizeHint().width();
        };
        const QString headings[] = {QString::fromUtf8("名次"), QString::fromUtf8("用时"), QString::fromUtf8("日期"), {}};
        const QString widest[] = {QString::number(BestTimes::kKept), QString::fromUtf8("99999秒"),
                                  QDateTime(QDate(2000, 12, 28), QTime(20, 48)).toString("yyyy-MM-dd HH:mm"),
                                  BestTimesDialog::NewMark()};
        for (int c = 0; c < kCount; ++c)
            widths_[c] = std::max(width(headings[c], font), width(widest[c], bold));
    }
    void Fit(int column, const QLabel& label) { widths_[column] = std::max(widths_[column], label.sizeHint().width()); }
    // An empty section's line spans the columns: it takes their whole width.
    void Apply(QGridLayout& grid) const
    {
        int whole = grid.horizontalSpacing() * (kCount - 1);
        for (int c = 0; c < kCount; ++c) {
            grid.setColumnMinimumWidth(c, widths_[c]);
            whole += widths_[c];
        }
        if (grid.count() == 1)
            grid.itemAt(0)->widget()->setMinimumWidth(whole);
    }

    static constexpr int kCount = 4; // rank, time, date, mark

private:
    int widths_[kCount] = {};
};

// One kind of game: a heading, then the records or the line saying there is none.
// "新纪录！" stands only beside a new record: the game just finished, first of its kind.
// That game is in bold wherever it ranks.
QGridLayout* AddSection(QVBoxLayout& layout, Columns& columns, const QString& heading,
                        const QList<BestTimes::Record>& records, const std::optional<BestTimes::Record>& newest)
{
    auto* title = Cell(heading, Qt::AlignLeft, true);
    title->setObjectName("SectionHeading");
    layout.addWidget(title);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    // The grid sits in a widget of its own that shows nothing more, only so that a screen
    // reader can walk it as a table.
    layout.addWidget(new RecordsTable(grid, heading, static_cast<int>(records.size())));
    if (records.isEmpty()) {
        auto* none = Cell(BestTimesDialog::NoRecordsText(), Qt::AlignLeft);
        none->setObjectName("NoRecords");
        grid->addWidget(none, 0, 0, 1, Columns::kCount);
        return grid;
    }
    const Qt::Alignment right = Qt::AlignRight, left = Qt::AlignLeft;
    const auto add = [&](QLabel* label, int row, int column) {
        grid->addWidget(label, row, column);
        columns.Fit(column, *label);
    };
    add(Cell(QString::fromUtf8("名次"), right), 0, 0);
    add(Cell(QString::fromUtf8("用时"), right), 0, 1);
    add(Cell(QString::fromUtf8("日期"), left), 0, 2);
    grid->addWidget(new QWidget, 0, 3); // the mark's column keeps its place, and its spacing, with no mark in it
    bool marked = false; // two equal records: the game just finished is one of them
    for (int i = 0; i < records.size(); ++i) {
        const BestTimes::Record& r = records[i];
        const bool isNew = !marked && newest && r == *newest;
        marked = marked || isNew;
        const int row = i + 1;
        add(Cell(QString::number(row), right, isNew), row, 0);
        QLabel* time = Cell(QString::fromUtf8("%1秒").arg(r.seconds), right, isNew);
        time->setAccessibleName(QString::fromUtf8("%1 秒").arg(r.seconds));
        add(time, row, 1);
        const QDateTime local = r.date.toLocalTime();
        QLabel* date = Cell(local.toString("yyyy-MM-dd HH:mm"), left, isNew);
        date->setAccessibleName(QString::fromStdString(
            spoken::Date(local.date().month(), local.date().day(), local.time().hour(), local.time().minute())));
        add(date, row, 2);
        if (isNew && i == 0) {
            auto* mark = Cell(BestTimesDialog::NewMark(), left, true);
            mark->setObjectName("NewMark");
            QPalette red = mark->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            mark->setPalette(red);
            add(mark, row, 3);
        }
    }
    return grid;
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
    Columns columns(font);
    QList<QGridLayout*> grids{AddSection(*layout, columns, QString::fromUtf8("普通游戏"),
                                         records.Records(std::nullopt), newestOf(std::nullopt))};
    if (seed) {
        layout->addSpacing(6);
        grids << AddSection(*layout, columns, QString::fromUtf8("种子 %1").arg(*seed), records.Records(seed),
                            newestOf(seed));
    }
    for (QGridLayout* grid : grids)
        columns.Apply(*grid);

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
