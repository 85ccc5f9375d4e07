// Whether the display the game will open answers, asked before Qt is: when its platform plugin
// finds no display, Qt ends the program with abort() and a hint to reinstall it.
#pragma once
#include <string>

namespace tavimo {

// Checks as it is made. A connection the check opened stays open until it is destroyed, which
// should be after the application object has opened its own: an X server with no other client
// (Xvfb) resets when the last one leaves, and would keep Qt waiting meanwhile.
class DisplayCheck {
public:
    // `platform` and `display`: the values of Qt's -platform and -display options, which
    // take the place of QT_QPA_PLATFORM and DISPLAY as they do for Qt; empty when not given.
    DisplayCheck(const std::string& platform, const std::string& display);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when the display Qt is going to open answers, or when the platforms Qt will try
    // include one this check does not know (offscreen, Wayland, those of other systems): Qt
    // judges those itself. Otherwise "cannot open a display (what failed, and which)".
    const std::string& Problem() const { return problem_; }

private:
    std::string problem_;
    void* connection_ = nullptr; // the X connection, when one was opened
};

}  // namespace tavimo
