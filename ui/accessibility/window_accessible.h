// The accessibility factory: which interface each of the game's own widgets gets.
#pragma once
#include <QAccessible>
#include <QString>

namespace tavimo {

// For QAccessible::installFactory: the board table, the main window as a frame
// with its notice, the link labels as links; nothing for other classes.
QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object);

}  // namespace tavimo
