// Interfaces for the main window (a frame with its notice) and the link labels (links that open).
#include "ui/accessibility/window_accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QToolButton>
#include <QWidget>

#include "ui/UnitFormMain.h"
#include "ui/accessibility/board_accessible.h"
#include "ui/accessibility/records_table_accessible.h"
#include "ui/accessibility/screen_reader_notice.h"
#include "ui/board_view/ground_widget.h"
#include "ui/dialogs/records_table.h"
#include "ui/dialogs/url_label.h"

namespace tavimo {

namespace {

ScreenReaderNotice* NoticeOf(QObject* window)
{
    return window ? window->findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The main window: a frame (not the filler a plain widget is), whose last
// child is its notice once the game has said something.
class MainWindowAccessible final : public QAccessibleWidget {
public:
    explicit MainWindowAccessible(TFormMain* window) : QAccessibleWidget(window, QAccessible::Window)
    {
        // The other buttons are described by their tooltips, which name their keys.
        if (window->TBUpdate && window->TBUpdate->accessibleDescription().isEmpty())
            window->TBUpdate->setAccessibleDescription(QString::fromUtf8("在浏览器中打开更新页面"));
    }

    // Said with the window's name as it comes up: before a game, how to start one.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            const auto* window = static_cast<TFormMain*>(widget());
            if (window->ground && !window->ground->Shown().startHint.empty())
                return QString::fromStdString(window->ground->Shown().startHint);
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (NoticeOf(object()) ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index == widgets)
            if (ScreenReaderNotice* notice = NoticeOf(object()))
                return QAccessible::queryAccessibleInterface(notice);
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() && child->object() == NoticeOf(object()))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }
};

// What the game said last, as a notification of the main window.
class NoticeAccessible final : public QAccessibleObject {
public:
    explicit NoticeAccessible(ScreenReaderNotice* notice) : QAccessibleObject(notice) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<ScreenReaderNotice*>(object())->Text() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = static_cast<ScreenReaderNotice*>(object())->Text().isEmpty();
        return s;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    QWindow* window() const override
    {
        const auto* owner = qobject_cast<QWidget*>(object()->parent());
        return owner ? owner->windowHandle() : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A link label: a link whose press action opens it, as a click or Return does. It is named by
// the caption before it (主页, 邮件), as the eye reads it; the address it shows is its
// description, which a screen reader says after the name.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(TRzURLLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    TRzURLLabel* Label() const { return static_cast<TRzURLLabel*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString caption = Label()->accessibleName();
            return caption.isEmpty() ? Label()->text() : caption;
        }
        if (t == QAccessible::Description && !Label()->accessibleName().isEmpty())
            return Label()->text();
        if (t == QAccessible::Value)
            return Label()->URL().isEmpty() ? Label()->text() : Label()->URL();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.traversed = Label()->Visited();
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            Label()->Click();
        else
            QAccessibleWidget::doAction(name);
    }
};

}  // namespace

QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("tavimo::GroundWidget"))
        return new BoardAccessible(static_cast<GroundWidget*>(object));
    if (className == QLatin1String("tavimo::TFormMain"))
        return new MainWindowAccessible(static_cast<TFormMain*>(object));
    if (className == QLatin1String("tavimo::TRzURLLabel"))
        return new LinkAccessible(static_cast<TRzURLLabel*>(object));
    if (className == QLatin1String("tavimo::RecordsTable"))
        return new RecordsTableAccessible(static_cast<RecordsTable*>(object));
    if (className == QLatin1String("tavimo::ScreenReaderNotice"))
        return new NoticeAccessible(static_cast<ScreenReaderNotice*>(object));
    return nullptr;
}

}  // namespace tavimo
