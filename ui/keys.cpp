// The keys table and the texts made from it.
#include "ui/keys.h"

#include <QKeyEvent>
#include <QStringList>

namespace tavimo {

const std::vector<KeyLine>& KeyTable()
{
    static const std::vector<KeyLine> table{
        {"移动光标", "方向键",
         {{Qt::Key_Left, KeyAction::Left}, {Qt::Key_Right, KeyAction::Right}, {Qt::Key_Up, KeyAction::Up}, {Qt::Key_Down, KeyAction::Down}}},
        {"点击光标所在的格", nullptr, {{Qt::Key_Space, KeyAction::Act}, {Qt::Key_Return, KeyAction::Act}}},
        {"提示", nullptr, {{Qt::Key_H, KeyAction::Hint}}},
        // Held down, it must not pause and resume in turn.
        {"暂停", nullptr, {{Qt::Key_P, KeyAction::Pause}}, false},
        {"开始", nullptr, {{Qt::Key_F2, KeyAction::Start}, {Qt::CTRL | Qt::Key_N, KeyAction::Start}}},
        {"声音菜单", nullptr, {{Qt::Key_S, KeyAction::SoundMenu}}},
        {"最佳成绩", nullptr, {{Qt::CTRL | Qt::Key_H, KeyAction::BestTimes}}},
        {"关于", nullptr, {{Qt::Key_F1, KeyAction::About}}},
        {"退出", nullptr, {{Qt::CTRL | Qt::Key_Q, KeyAction::Quit}}},
    };
    return table;
}

std::optional<KeyMatch> ActionOf(const QKeyEvent& event)
{
    const QKeyCombination pressed(event.modifiers(), Qt::Key(event.key()));
    for (const KeyLine& line : KeyTable())
        for (const auto& [key, action] : line.keys)
            if (key == pressed)
                return KeyMatch{action, line.repeats};
    return std::nullopt;
}

namespace {

QStringList NamesOf(const KeyLine& line, std::optional<KeyAction> only = std::nullopt)
{
    QStringList names;
    for (const auto& [key, action] : line.keys)
        if (!only || action == *only)
            names << QKeySequence(key).toString(QKeySequence::PortableText); // as on the key caps, whatever Qt's translation
    return names;
}

QString LineKeys(const KeyLine& line)
{
    return line.name ? QString::fromUtf8(line.name) : NamesOf(line).join('/');
}

}  // namespace

QString KeyNames(KeyAction action, const QString& separator)
{
    QStringList names;
    for (const KeyLine& line : KeyTable())
        names << NamesOf(line, action);
    return names.join(separator);
}

QString FirstKeyName(KeyAction action)
{
    for (const KeyLine& line : KeyTable())
        if (const QStringList names = NamesOf(line, action); !names.isEmpty())
            return names.front();
    return {};
}

QString ButtonToolTip(const QString& text, KeyAction action) { return text + " (" + KeyNames(action, ", ") + ")"; }

QString KeysToolTip()
{
    QStringList text{QString::fromUtf8("键盘:")};
    for (const KeyLine& line : KeyTable())
        text << LineKeys(line) + "  " + QString::fromUtf8(line.what);
    return text.join('\n');
}

// A key as said aloud: speech reads "Space", "Return", "+" and "/" in English or as symbols.
QString SpokenKey(QKeyCombination key)
{
    QString name;
    if (key.keyboardModifiers() & Qt::ControlModifier)
        name = QString::fromUtf8("Ctrl 加 ");
    switch (key.key()) {
    case Qt::Key_Space: return name + QString::fromUtf8("空格");
    case Qt::Key_Return: return name + QString::fromUtf8("回车");
    default: return name + QKeySequence(key.key()).toString(QKeySequence::NativeText);
    }
}

QString KeysDescription()
{
    QStringList parts;
    for (const KeyLine& line : KeyTable()) {
        QStringList keys;
        if (line.name)
            keys << QString::fromUtf8(line.name);
        else
            for (const auto& [key, action] : line.keys)
                keys << SpokenKey(key);
        parts << keys.join(QString::fromUtf8(" 或 ")) + " " + QString::fromUtf8(line.what);
    }
    return QString::fromUtf8("按键，") + parts.join(QString::fromUtf8("，"));
}

}  // namespace tavimo
