// The best-times table: the kept records of ordinary games, and of the seed in play, in a small dialog.
#pragma once
#include <QDialog>
#include <cstdint>
#include <optional>

#include "records/best_times.h"

class QPushButton;

namespace tavimo {

// A modal table, rank, time and date, fastest first, read from `records` as
// it is made: the ordinary games' records, and when `seed` is set that
// seed's records beneath them. An empty list says that there is no record
// yet. `newest`, the game just finished, is in bold when it is among the
// records listed under its kind, and "新纪录！" stands beside it only when
// it is first there. The sections' columns line up, and an empty table is as
// wide as a full one. Escape, Enter and the close button close it.
class BestTimesDialog final : public QDialog {
    Q_OBJECT
public:
    struct Newest {
        std::optional<std::uint32_t> seed; // the kind of game it was made in
        BestTimes::Record record;
    };

    static QString NoRecordsText();
    static QString NewMark();

    BestTimesDialog(QWidget* owner, BestTimes& records, std::optional<std::uint32_t> seed,
                    std::optional<Newest> newest);

    QPushButton* closeButton = nullptr;
};

}  // namespace tavimo
