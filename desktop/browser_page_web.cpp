// The browser's page: its address, and its folders, written once the page has loaded what other
// tabs kept, then kept again.
#include "desktop/browser_page.h"

#include <emscripten.h>

#include <QByteArray>
#include <QUrlQuery>
#include <cstdlib>
#include <map>
#include <utility>

#include "desktop/warning.h"

namespace tavimo {

namespace {

std::map<int, std::function<void()>>& Waiting()
{
    static std::map<int, std::function<void()>> waiting;
    return waiting;
}

}  // namespace

void WriteLasting(const QString& folder, std::function<void()> write)
{
    static int lastId = 0;
    const int id = ++lastId;
    Waiting().emplace(id, std::move(write));
    const QByteArray path = folder.toUtf8();
    // The page's side (browser_page.js) calls tavimo_lasting_ready(id) when the folder is fresh.
    const int handed = EM_ASM_INT({
        if (!Module.tavimoWriteLasting)
            return 0;
        Module.tavimoWriteLasting(UTF8ToString($0), $1);
        return 1;
    }, path.constData(), id);
    if (!handed) {
        static bool told = false;
        WarnOnce(told, "this page keeps no files: the sound switches and best times last until it closes");
        const auto it = Waiting().find(id);
        auto run = std::move(it->second);
        Waiting().erase(it);
        run();
    }
}

QStringList AddressArguments()
{
    char* search = reinterpret_cast<char*>(EM_ASM_INT({
        const text = location.search || "";
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    }));
    const QString query = QString::fromUtf8(search).mid(1); // without its "?"
    std::free(search);
    QStringList arguments;
    for (const QString& value : QUrlQuery(query).allQueryItemValues(QStringLiteral("seed"), QUrl::FullyDecoded))
        arguments << QStringLiteral("--seed") << value;
    return arguments;
}

}  // namespace tavimo

// Called by the page once the folder holds what the browser kept; the page keeps what is written
// here when it returns.
extern "C" EMSCRIPTEN_KEEPALIVE void tavimo_lasting_ready(int id)
{
    auto& waiting = tavimo::Waiting();
    const auto it = waiting.find(id);
    if (it == waiting.end())
        return;
    auto write = std::move(it->second);
    waiting.erase(it);
    write();
}
