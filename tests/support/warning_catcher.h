// The warnings Qt would print on standard error, caught for a test to count.
#pragma once
#include <QStringList>
#include <QtGlobal>

namespace tavimo {

// Collects the warnings Qt would print on stderr.
class WarningCatcher {
public:
    WarningCatcher() { previous_ = qInstallMessageHandler(&Catch); }
    ~WarningCatcher()
    {
        qInstallMessageHandler(previous_);
        caught().clear();
    }
    static QStringList& caught()
    {
        static QStringList list;
        return list;
    }
    const QStringList& Lines() const { return caught(); }
    // Warnings about the records file.
    static int AboutBestTimes() { return static_cast<int>(caught().filter("best times").size()); }

private:
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            caught().append(text);
    }
    QtMessageHandler previous_ = nullptr;
};

}  // namespace tavimo
