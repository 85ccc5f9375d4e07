// PLACEHOLDER pictures (plain colours) until the real artwork lands.
#include "ui/artwork.h"

#include <QPainter>
#include <QString>

namespace tavimo {

QImage StoredPicture(std::string_view name)
{
    const QString n = QString::fromUtf8(name.data(), static_cast<int>(name.size())).toLower();
    auto solid = [](int w, int h, QColor c) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    };
    if (n == "ground") return solid(400, 400, QColor(0, 255, 0));
    if (n == "yellow") return solid(50, 50, QColor(255, 255, 0));
    if (n == "green") return solid(50, 50, QColor(0, 255, 0));
    if (n == "frame") return solid(50, 50, QColor(255, 0, 0));
    if (n == "face") return solid(20, 20, QColor(200, 150, 0));
    if (n.startsWith("bmp") && n.size() == 4 && n[3] >= '1' && n[3] <= '6')
        return solid(40, 40, QColor::fromHsv((n[3].unicode() - '1') * 60, 255, 200));
    return {};
}

QPixmap ToolbarImage(int index)
{
    QPixmap p(16, 16);
    p.fill(QColor::fromHsv(index * 50, 200, 200));
    return p;
}

QPixmap MainIconPixmap()
{
    QPixmap p(32, 32);
    p.fill(Qt::white);
    return p;
}

QIcon MainIcon() { return QIcon(MainIconPixmap()); }

}  // namespace tavimo
