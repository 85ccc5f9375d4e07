// Pausing a game with P: the heartbeat and the music stop, the board is covered, the status bar says so.
#pragma once
#include <QObject>
#include <QString>

class QLabel;
class QTimer;

namespace tavimo {

class GroundWidget;
class PauseCover;
class TMediaPlayer;

// P pauses a running game and P again, or a press on the cover, resumes it.
// While paused the heartbeat is off, so the game's time and steps stand
// still (the time is counted in steps, never by the clock); the music pauses
// where it is and goes on from there; the board is covered and takes no
// presses or board keys; `panel` says the game is paused and gets its text
// back on resuming. P before the first game or after a game's end does nothing.
class GamePause final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* window = nullptr;      // takes the key; owns this and the cover
        GroundWidget* ground = nullptr; // covered while paused
        QWidget* toolBar = nullptr;     // stays over the cover, as it stays over the board's top rows
        QTimer* heartbeat = nullptr;
        QLabel* panel = nullptr;
        TMediaPlayer* music = nullptr;
    };
    // The status panel's text while paused.
    static QString PanelText();

    explicit GamePause(Parts parts);

    bool Paused() const { return paused_; }
    PauseCover* Cover() const { return cover_; }

    void Toggle();
    // A new game replaces a paused one: the pause ends without resuming the
    // old game. Call before the game starts.
    void GameStarting();

private:
    void Pause();
    void Resume();
    // Takes the cover away and gives the panel its text back.
    void Uncover();

    Parts parts_;
    PauseCover* cover_ = nullptr;
    bool paused_ = false;
    bool musicWasSounding_ = false;
    QString panelText_;
    bool panelShown_ = false;
};

}  // namespace tavimo
