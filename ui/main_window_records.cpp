// The main window and the best times: keeping a finished game's time, the best one in the status bar, the table.
#include "ui/UnitFormMain.h"

#include <QLabel>

#include "flow/program.h"
#include "ui/accessibility/accessibility.h"
#include "ui/dialogs/best_times_dialog.h"

namespace tavimo {

void TFormMain::RecordFinishedGame(int seconds)
{
    newest_ = BestTimes::Record{seconds, QDateTime::currentDateTimeUtc()};
    newestSeed_ = Program.SeedOverride;
    NoteGameEnd(*this, *records_, Program.SeedOverride, seconds);
    // A record that was saved was merged with the file just now, under the
    // lock: the best time is known without reading the file again.
    const bool saved = records_->Add(seconds, Program.SeedOverride, newest_->date);
    // Replays from a fixed seed compare only with replays of the same seed.
    best_ = saved ? records_->BestKnown(Program.SeedOverride) : records_->Best(Program.SeedOverride);
    ShowThirdPanel();
}

void TFormMain::ShowBestTimes()
{
    std::optional<BestTimesDialog::Newest> newest;
    if (newest_)
        newest = BestTimesDialog::Newest{newestSeed_, *newest_};
    BestTimesDialog table(this, *records_, Program.SeedOverride, newest);
    table.exec();
}

}  // namespace tavimo
