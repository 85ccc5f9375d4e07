// The default hand-over of addresses to the desktop, and the asked-and-answered one.
#include "desktop/open_address.h"

#include <QDesktopServices>
#include <memory>

// Set by the build where the freedesktop opener is the desktop's way (not in the browser,
// which has no programs to start: Qt's own hand-over opens a new tab there).
#if TAVIMO_ASK_XDG_OPEN
#include <QProcess>
#include <QStandardPaths>
#endif

namespace tavimo {

namespace {

#if TAVIMO_ASK_XDG_OPEN
// Runs xdg-open on its own: not owned by any window, so closing the dialog that asked neither
// waits for it nor kills it (a browser it started in the foreground goes on); it deletes itself
// when it ends.
bool AskXdgOpen(const QUrl& url, DesktopAnswer answer)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // One answer, whichever of "failed to start" and "finished" comes.
    auto answered = std::make_shared<bool>(false);
    auto tell = [process, answer = std::move(answer), answered](bool opened) {
        if (*answered)
            return;
        *answered = true;
        process->deleteLater();
        answer(opened);
    };
    QObject::connect(process, &QProcess::finished, process, [tell](int code, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            tell(false);
    });
    process->start();
    return true;
}
#endif

}  // namespace

std::function<bool(const QUrl&)> OpenWithDesktop = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

std::function<void(const QUrl&, DesktopAnswer)> AskDesktopToOpen = [](const QUrl& url, DesktopAnswer answer) {
#if TAVIMO_ASK_XDG_OPEN
    if (AskXdgOpen(url, answer))
        return;
#endif
    answer(OpenWithDesktop(url));
};

}  // namespace tavimo
