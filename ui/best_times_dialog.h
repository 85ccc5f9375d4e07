// The best-times table: the kept records of ordinary games, and of the seed in play, in a small dialog.
#pragma once
#include <QDialog>
#include <cstdint>
#include <optional>

#include "desktop/best_times.h"

class QPushButton;

namespace tavimo {

// A modal table, rank, time and date, fastest first, read from `records` as
// it is made: the ordinary games' records, and when `seed` is set that
// seed's records beneath them. An empty list says that there is no record
// yet. `newest`, when it is among the records listed under its kind, is
// marked. Escape, Enter and the close button close it.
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
