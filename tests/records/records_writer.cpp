// Another copy of the game's records keeping, for tests that need a second process:
//   records_writer FILE FIRST_SEED COUNT [--file-size-limit BYTES] [--ready FILE --go FILE]
// adds COUNT one-second records for the seeds FIRST_SEED, FIRST_SEED + 1, ..., each through a
// new BestTimes as a copy of the game finishing a game would (with --ready/--go: made the first
// file, then waits for the second). Exits 0 when every Add reported success, 1 otherwise.
//   records_writer --save-at-exit FILE
// keeps one 20-second record with a save in the background and ends the process at once
// (std::exit, as Qt does when the display goes), exit code 3.
//   records_writer --hold-lock FILE
// takes the records' lock, prints "locked" and waits to be killed.
//   records_writer --add-once FILE SECONDS
// adds one record of SECONDS through one BestTimes, and prints "added" or "refused", then
// "best N" (this session's best); exit code 0. Its warnings go to standard error.
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QLockFile>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "records/best_times.h"
#include "desktop/console.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

int main(int argc, char** argv)
{
    // Wide on Windows: the folders the tests name may be in C:\users\张三.
    const QStringList arguments = tavimo::CommandLineArguments(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0) {
        QLockFile lock(arguments[2] + ".lock");
        lock.setStaleLockTime(0);
        if (!lock.lock())
            return 2;
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    if (argc == 4 && std::strcmp(argv[1], "--add-once") == 0) {
        tavimo::BestTimes store(arguments[2]);
        const bool added = store.Add(std::stoi(argv[3]), std::nullopt);
        std::printf("%s\nbest %d\n", added ? "added" : "refused", store.Best(std::nullopt).value_or(-1));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--save-at-exit") == 0) {
        auto* store = new tavimo::BestTimes(arguments[2], std::chrono::seconds(20)); // never destroyed
        store->AddInBackground(20, std::nullopt);
        std::exit(3);
    }
    if (argc < 4)
        return 2;
    const QString file = arguments[1];
    const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(argv[2]));
    const int count = std::stoi(argv[3]);
    QString ready, go;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ready") == 0)
            ready = arguments[i + 1];
        else if (std::strcmp(argv[i], "--go") == 0)
            go = arguments[i + 1];
#ifdef Q_OS_UNIX
        else if (std::strcmp(argv[i], "--file-size-limit") == 0) {
            // A disk that fills up part-way through a write, without needing a small filesystem.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t bytes = std::stoul(argv[i + 1]);
            const rlimit limit{bytes, bytes};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
        }
#endif
        else
            return 2;
    }
    if (!ready.isEmpty()) {
        QFile(ready).open(QIODevice::WriteOnly);
        for (int waited = 0; !QFile::exists(go); ++waited) {
            if (waited > 60000)
                return 2;
            QThread::usleep(500);
        }
    }
    const QDateTime start = QDateTime::currentDateTimeUtc();
    bool allSaved = true;
    for (int i = 0; i < count; ++i)
        allSaved = tavimo::BestTimes(file).Add(1, first + static_cast<std::uint32_t>(i), start.addMSecs(i)) && allSaved;
    return allSaved ? 0 : 1;
}
