// Watching Qt's platform start: messages held back, a fatal one turned into the game's own line.
#include "app/platform/platform_start.h"

#include <QGuiApplication>
#include <QScreen>

#include "desktop/warning.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavimo {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// The watch's state: the message handler is a plain function.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;
std::string fatalLine;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // What Qt said before is about the platforms that failed: the line says it for them.
        std::fputs(fatalLine.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

PlatformStartWatch::PlatformStartWatch(const QString& platforms)
{
    const QString which = platforms.isEmpty()         ? QString("its platform")
                          : platforms.contains(',') ? "any of the platforms '" + platforms + "'"
                                                    : "the platform '" + platforms + "'";
    fatalLine = ("tavimo: cannot open a display (Qt could not start " + which
                 + "); the game needs a graphical desktop session\n").toLocal8Bit().toStdString();
    previousHandler = qInstallMessageHandler(HoldMessage);
}

void PlatformStartWatch::Finish(bool replay)
{
    if (!watching_)
        return;
    watching_ = false;
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    messages.swap(held);
    if (!replay)
        return;
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                         message.function.isNull() ? nullptr : message.function.constData(),
                                         message.category.isNull() ? nullptr : message.category.constData());
        previousHandler(message.type, context, message.text);
    }
}

QString ScreenProblem()
{
    if (QGuiApplication::primaryScreen())
        return {};
    return "cannot open a display (the platform '" + QGuiApplication::platformName() + "' has no screen)";
}

bool PlatformStartWatch::FinishWithScreen()
{
    const QString problem = ScreenProblem();
    Finish(problem.isEmpty());
    if (!problem.isEmpty())
        Warn((problem + "; the game needs a graphical desktop session").toStdString());
    return problem.isEmpty();
}

}  // namespace tavimo
