// The page's hook for the end (web/index.html offers Module.tavimoQuit); a page without one gets
// the line in its element #tavimo-status, if it has that.
#include "app/platform/page_end.h"

#include <emscripten.h>

#include <QByteArray>

namespace tavimo {

void EndOnPage(const QString& line)
{
    const QByteArray text = line.toUtf8();
    EM_ASM({
        const line = UTF8ToString($0);
        if (typeof Module.tavimoQuit === "function") {
            Module.tavimoQuit(line);
            return;
        }
        const status = typeof document !== "undefined" && document.getElementById("tavimo-status");
        if (status)
            status.textContent = line || "游戏已退出。要再玩一局，请刷新本页。";
    }, text.constData());
}

}  // namespace tavimo
