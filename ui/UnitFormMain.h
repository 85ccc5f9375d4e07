// The main window TFormMain: toolbar, board picture, status bar, heartbeat, media players.
// Built in UnitFormMain.cpp and main_toolbar.cpp; wired to the game in main_window_outlet.cpp
// and to the records in main_window_records.cpp.
#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "records/best_times.h"
#include "flow/game_outlet.h"
#include "flow/narration.h"
#include "flow/play.h"
#include "sound/media_player.h"
#include "ui/keys.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace tavimo {

class BoardOverlay;
class GroundWidget;
class KeyboardPlay;
class PauseCover;
class QtSurface;
class StatusNotice;

class TFormMain final : public QWidget {
    Q_OBJECT
public:
    // Builds the window and opens the three sound clips (in the order
    // backsound, startsound, WinSound; each looked for as TMediaPlayer says:
    // sound/ under the working folder first), then runs FormCreate. Throws
    // EMCIDeviceError if a clip cannot be opened; clips opened before it are
    // closed again.
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Components, named as the players and tests know them. Owned by the window.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* TBStart = nullptr;
    QToolButton* TBSound = nullptr;
    QToolButton* TBUpdate = nullptr;
    QToolButton* TBAbout = nullptr;
    QToolButton* TBQuit = nullptr;
    GroundWidget* ground = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr; // time
    QLabel* StatusPanel1 = nullptr; // progress
    QLabel* StatusPanel2 = nullptr; // the pause, that no swap is left, the best time, or how to start (ShowPanels, by flow/third_panel.h)
    StatusNotice* statusNotice = nullptr; // over the panels for a while: what failed (the update page)
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NSStart = nullptr;
    QAction* NSback = nullptr;
    QAction* NSWin = nullptr;
    std::unique_ptr<TMediaPlayer> backsound;
    std::unique_ptr<TMediaPlayer> startsound;
    std::unique_ptr<TMediaPlayer> WinSound;
    KeyboardPlay* keyboardPlay = nullptr; // the keys of the window
    BoardOverlay* overlay = nullptr;      // the cursor, the hint and the selection over the board
    PauseCover* cover = nullptr;          // over the board while a game is paused

    // Event handlers.
    void FormCreate();
    void TBStartClick();
    void TBUpdateClick();
    void TBAboutClick();
    void TBQuitClick();
    void Timer1Timer();
    // The mouse on the board, at board pixel (x, y), passed on to the game (MouseDown, flow/play.h).
    void groundMouseDown(int x, int y, int button, int held);
    void groundMouseMove(int x, int y, int held);
    void groundMouseUp(int x, int y, int button);
    void NSStartClick();
    void NSbackClick();
    void NSWinClick();
    // Ctrl+H: the best-times table, modal; a running game goes on behind it.
    void ShowBestTimes();

private:
    void BuildToolBar();
    void BuildStatusBar();
    void OpenMediaPlayers();
    void AttachOutlet();
    // What a key of the keys table does in this window.
    void KeyAct(KeyAction action);
    // The road out: hands what the game says the player sees, and what happened, to the board
    // view, the status panels and the screen reader. Decides nothing.
    void ShowPlay(const PlayOut& out);
    // The status panels as a screen reader reads them, and the third panel, its one writer.
    void ShowPanels(const PlayOut& out);
    // What a pause shows or takes away: the cover, the music.
    void ShowPause(PauseShown shown);
    // Keeps a finished game's time, and tells the game the best one.
    void RecordFinishedGame(int seconds);

    std::unique_ptr<QtSurface> surface_;
    std::unique_ptr<BestTimes> records_;
    // The record the last game made, marked in the table until the next game starts.
    std::optional<BestTimes::Record> newest_;
    std::optional<std::uint32_t> newestSeed_;
    // What is said of play, from the road out's events.
    Narration narration_;
    // How the end is said, from the game's end until its message box.
    QString spokenEnd_;
};

// The application's title: the program file's name without its folder, cut
// at its first dot, first character kept, the rest in lower case.
QString ApplicationTitle(const QString& programFile);

}  // namespace tavimo
