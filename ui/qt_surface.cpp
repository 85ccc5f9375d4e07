// PLACEHOLDER surface (no keying) until the real one lands.
#include "ui/qt_surface.h"

#include <QPainter>

#include "ui/artwork.h"

namespace tavimo {

struct QtSurface::Impl {
    QImage& target;
    std::function<void(const QRect&)> changed;
};

QtSurface::QtSurface(QImage& target, std::function<void(const QRect&)> changed)
    : impl_(new Impl{target, std::move(changed)})
{
}

QtSurface::~QtSurface() { delete impl_; }

void QtSurface::StretchDraw(std::string_view picture, const Rect& r)
{
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    QPainter p(&impl_->target);
    p.drawImage(rect, StoredPicture(picture));
    if (impl_->changed)
        impl_->changed(rect);
}

}  // namespace tavimo
