// The main window and the best times: keeping a finished game's time, the best one in the status bar, the table.
#include "ui/UnitFormMain.h"

#include <QLabel>

#include "flow/program.h"
#include "ui/dialogs/best_times_dialog.h"

namespace tavimo {

void TFormMain::RecordFinishedGame(int seconds)
{
    newest_ = BestTimes::Record{seconds, QDateTime::currentDateTimeUtc()};
    newestSeed_ = Program.SeedOverride;
    // Saved off the window's thread: the end box shows, and the window answers, while a slow disk
    // finishes. The time counts at once; the file was read as the game started.
    records_->AddInBackground(seconds, Program.SeedOverride, newest_->date);
    // Replays from a fixed seed compare only with replays of the same seed.
    TellBestTime(records_->BestKnown(Program.SeedOverride));
}

void TFormMain::ShowBestTimes()
{
    std::optional<BestTimesDialog::Newest> newest;
    if (newest_)
        newest = BestTimesDialog::Newest{newestSeed_, *newest_};
    auto* table = new BestTimesDialog(this, *records_, Program.SeedOverride, newest);
    table->setAttribute(Qt::WA_DeleteOnClose);
    table->open();
}

}  // namespace tavimo
