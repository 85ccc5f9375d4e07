// Stand-in for the desktop: records the addresses handed over and answers yes or no.
#pragma once
#include <QUrl>
#include <functional>
#include <vector>

#include "ui/desktop.h"

namespace tavimo::testing {

class DesktopRecorder {
public:
    explicit DesktopRecorder(bool accepts = true)
        : accepts_(accepts), saved_(OpenWithDesktop)
    {
        OpenWithDesktop = [this](const QUrl& url) {
            opened.push_back(url);
            return accepts_;
        };
    }
    ~DesktopRecorder() { OpenWithDesktop = saved_; }
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    void SetAccepts(bool accepts) { accepts_ = accepts; }

    std::vector<QUrl> opened;

private:
    bool accepts_;
    std::function<bool(const QUrl&)> saved_;
};

}  // namespace tavimo::testing
