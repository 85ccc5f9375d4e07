// Start-up: build the main window (or report why not) and run the message loop.
#pragma once
#include <QString>

class QApplication;

namespace tavimo {

// Builds the main window, shows it and runs the message loop. Returns the
// program's exit code: 0 after a normal close, 1 when a sound clip could not
// be opened (after the "Application Error" box).
int RunTavimo(QApplication& app);

// The text of the start-up error box for an unopenable sound clip.
QString StartupErrorText(const QString& programFile, const QString& errorClass, const QString& message);

}  // namespace tavimo
