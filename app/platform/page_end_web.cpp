// The page's hook for the end (web/index.html offers Module.tavimoQuit): the page owns what is
// shown after it, its own line on how to play again included.
#include "app/platform/page_end.h"

#include <emscripten.h>

#include <QByteArray>

namespace tavimo {

void EndOnPage(const QString& line)
{
    const QByteArray text = line.toUtf8();
    EM_ASM({
        const line = UTF8ToString($0);
        if (typeof Module.tavimoQuit === "function")
            Module.tavimoQuit(line);
    }, text.constData());
}

}  // namespace tavimo
