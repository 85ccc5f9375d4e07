// Links and the desktop's answer: xdg-open's exit status taken without waiting; only "opened" turns a link visited.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "desktop_recorder.h"
#include "ui/dialogs/url_label.h"

namespace tavimo {
namespace {

using testing::CountPixels;
using testing::DesktopRecorder;

TEST(LinkAnswer, TheLinkTurnsVisitedOnlyWhenTheDesktopAnswersThatItOpenedIt)
{
    DesktopRecorder desktop;
    desktop.deferred = true;
    QWidget host;
    auto* label = new TRzURLLabel(&host);
    label->setText(QStringLiteral("mailto:tavimo@example.org"));
    label->setGeometry(10, 10, 200, 16);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    label->Click();
    ASSERT_EQ(desktop.pending.size(), 1u);
    EXPECT_FALSE(label->Visited()) << "not before the answer";
    desktop.pending[0](false); // "no method available"
    EXPECT_FALSE(label->Visited());
    EXPECT_GT(CountPixels(label->grab().toImage(), TRzURLLabel::UnvisitedColor), 20);
    EXPECT_EQ(CountPixels(label->grab().toImage(), TRzURLLabel::VisitedColor), 0);

    label->Click();
    ASSERT_EQ(desktop.pending.size(), 2u);
    desktop.pending[1](true);
    EXPECT_TRUE(label->Visited());
    EXPECT_GT(CountPixels(label->grab().toImage(), TRzURLLabel::VisitedColor), 20);

    // An answer that comes once the dialog has closed is dropped.
    label->Click();
    ASSERT_EQ(desktop.pending.size(), 3u);
    delete label;
    desktop.pending[2](true);
}

// A stand-in xdg-open on the PATH that notes its argument, then waits for the test to give its exit status.
class FakeXdgOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
        GTEST_SKIP() << "xdg-open is the freedesktop systems' opener";
#endif
        ASSERT_TRUE(dir_.isValid());
        QFile script(dir_.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QByteArray d = QFile::encodeName(dir_.path());
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + d + "/argument'\necho 'no method available' >&2\n"
                     "i=0\nwhile [ ! -e '" + d + "/status' ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i+1)); done\n"
                     "exit $(cat '" + d + "/status')\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir_.path()) + ":" + path_);
    }
    void TearDown() override
    {
        if (!path_.isEmpty())
            qputenv("PATH", path_);
    }

    void Answer(const char* status) const
    {
        QFile file(dir_.filePath("status"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(status);
    }
    QString Argument() const
    {
        QFile file(dir_.filePath("argument"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir_;
    QByteArray path_;
};

TEST_F(FakeXdgOpen, TheAnswerIsItsExitStatusTakenWithoutWaiting)
{
    struct Case { const char* status; bool opened; };
    for (const Case c : {Case{"3", false}, Case{"0", true}, Case{"4", false}}) {
        QFile::remove(dir_.filePath("status"));
        std::optional<bool> answer;
        AskDesktopToOpen(QUrl("https://tavimo.example.org/a b"), [&](bool opened) { answer = opened; });
        EXPECT_FALSE(answer) << "the call returned before xdg-open could end";
        ASSERT_NO_FATAL_FAILURE(Answer(c.status));
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000)) << c.status;
        EXPECT_EQ(answer, c.opened) << c.status;
        EXPECT_EQ(Argument(), "https://tavimo.example.org/a%20b");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last xdg-open's QProcess
}

TEST_F(FakeXdgOpen, WithoutXdgOpenTheDesktopServicesAnswerAtOnce)
{
    qputenv("PATH", QFile::encodeName(dir_.path() + "/none"));
    const auto saved = OpenWithDesktop;
    int asked = 0;
    OpenWithDesktop = [&](const QUrl&) { return ++asked == 2; };
    std::optional<bool> first, second;
    AskDesktopToOpen(QUrl("https://tavimo.example.org/"), [&](bool opened) { first = opened; });
    AskDesktopToOpen(QUrl("https://tavimo.example.org/"), [&](bool opened) { second = opened; });
    OpenWithDesktop = saved;
    EXPECT_EQ(first, false);
    EXPECT_EQ(second, true);
}

}  // namespace
}  // namespace tavimo
