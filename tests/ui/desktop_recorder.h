// Test helpers for the About dialog: a stand-in for the desktop that records the addresses
// handed over and answers yes or no (at once, or when the test says), and a pixel counter.
#pragma once
#include <QColor>
#include <QImage>
#include <QUrl>
#include <functional>
#include <vector>

#include "desktop/open_address.h"

namespace tavimo::testing {

class DesktopRecorder {
public:
    explicit DesktopRecorder(bool accepts = true)
        : accepts_(accepts), saved_(OpenWithDesktop), savedAsk_(AskDesktopToOpen)
    {
        OpenWithDesktop = [this](const QUrl& url) {
            opened.push_back(url);
            return accepts_;
        };
        AskDesktopToOpen = [this](const QUrl& url, DesktopAnswer answer) {
            opened.push_back(url);
            if (deferred)
                pending.push_back(std::move(answer));
            else
                answer(accepts_);
        };
    }
    ~DesktopRecorder()
    {
        OpenWithDesktop = saved_;
        AskDesktopToOpen = savedAsk_;
    }
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    void SetAccepts(bool accepts) { accepts_ = accepts; }

    std::vector<QUrl> opened;
    // Set: the answers wait in `pending`, in order, until the test gives them.
    bool deferred = false;
    std::vector<DesktopAnswer> pending;

private:
    bool accepts_;
    std::function<bool(const QUrl&)> saved_;
    std::function<void(const QUrl&, DesktopAnswer)> savedAsk_;
};

// How many pixels of `image` have exactly `color`.
inline int CountPixels(const QImage& image, QColor color)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == color)
                ++n;
    return n;
}

}  // namespace tavimo::testing
