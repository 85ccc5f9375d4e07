// The main window: builds the components at their fixed places and wires them to the game.
#include "ui/UnitFormMain.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "board/cells.h"
#include "board/hint.h"
#include "flow/game_flow.h"
#include "flow/game_outlet.h"
#include "flow/program.h"
#include "ui/UnitFormAbout.h"
#include "ui/accessibility/accessibility.h"
#include "ui/drawing/artwork.h"
#include "desktop/best_times.h"
#include "desktop/build_settings.h"
#include "desktop/open_address.h"
#include "ui/best_times_dialog.h"
#include "ui/board_overlay.h"
#include "ui/game_pause.h"
#include "ui/ground_widget.h"
#include "ui/keyboard_play.h"
#include "ui/window_layout.h"
#include "ui/message_box.h"
#include "ui/drawing/qt_surface.h"
#include "ui/toolbar_button.h"

namespace tavimo {

namespace {

using namespace layout;

// Moves `widget` so that a frame of `size` stands in the middle of the primary
// screen's free area (without task bars); without a screen it stays put.
void CentreOnScreen(QWidget& widget, QSize size)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size);
        frame.moveCenter(screen->availableGeometry().center());
        widget.move(frame.topLeft());
    }
}

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A flat toolbar with a border: light lines along the top and left edges (over the corners),
// dark ones along the bottom and right, on the button face colour. Painted here, not by a
// style sheet: a style sheet would also give the captions the application's font instead of
// the window's, and costs start-up time and memory.
class EdgedToolBar final : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int w = width(), h = height();
        painter.fillRect(rect(), palette().button());
        painter.fillRect(0, h - 1, w, 1, palette().mid());
        painter.fillRect(w - 1, 0, 1, h, palette().mid());
        painter.fillRect(0, 0, w, 1, palette().light());
        painter.fillRect(0, 0, 1, h, palette().light());
    }
};

}  // namespace

QString ApplicationTitle(const QString& programFile)
{
    QString name = QFileInfo(programFile).fileName();
    name = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    InstallAccessibility(); // before any widget is made, so that each gets its own interface
    // The clips are opened first: if one is unusable the window is never
    // shown, and the players opened before it close with their owners.
    OpenMediaPlayers();

    setObjectName("FormMain");
    setWindowTitle("Tavimo");
    // The window shows the application's icon (given at start-up).
    setFixedSize(kClientWidth, kClientHeight);
    QFont font("Arial");
    font.setPixelSize(11); // 8 points at 96 dots per inch
    setFont(font);

    ground = new GroundWidget(this);
    ground->setObjectName("ground");
    ground->move(0, kGroundTop);
    ground->setEnabled(false);
    connect(ground, &GroundWidget::pressed, this, &TFormMain::groundMouseDown);
    surface_ = std::make_unique<QtSurface>(ground->image, [g = ground](const QRect& r) { g->update(r); BoardMayHaveChanged(*g); });
    // The stored board is drawn anew, with anything drawn over it, if the screen scales.
    surface_->Shows("ground", {0, 0, kBoardPixels, kBoardPixels});
    ground->deviceRatioNeeded = [this](qreal ratio) { surface_->SetDevicePixelRatio(ratio); };

    BuildToolBar();
    BuildStatusBar();
    records_ = std::make_unique<BestTimes>();
    keyboardPlay = new KeyboardPlay(*this, *ground, {TBStart, TBAbout, TBQuit, TBSound}, [this](int x, int y) { groundMouseDown(x, y); }, [this] { ShowStuck(); });
    keyboardPlay->Overlay()->SetCoveredTop(kToolBarHeight - kGroundTop);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFormMain::Timer1Timer);
    pause = new GamePause({this, ground, ToolBar1, Timer1, StatusPanel2, backsound.get()});
    auto* tableKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(tableKey, &QShortcut::activated, this, &TFormMain::ShowBestTimes);

    CentreOnScreen(*this, size());

    FormCreate();
}

TFormMain::~TFormMain()
{
    // The game draws into this window and speaks through it: both end here.
    Outlet.DetachAll();
    ResetProgram();
}

void TFormMain::OpenMediaPlayers()
{
    backsound = std::make_unique<TMediaPlayer>("sound\\bkani.mid");
    backsound->Open();
    startsound = std::make_unique<TMediaPlayer>("sound\\start.wav");
    startsound->Open();
    WinSound = std::make_unique<TMediaPlayer>("sound\\win.wav");
    WinSound->Open();
}

void TFormMain::BuildToolBar()
{
    ToolBar1 = new EdgedToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);

    int left = kToolBarInset;
    auto addButton = [&](const char* name, const char* caption, int image, int width) {
        // Lays out its 16x16 picture and whole caption itself (Qt's layout clips the caption).
        auto* button = new ToolbarButton(ToolBar1);
        button->setObjectName(name);
        button->setText(QString::fromUtf8(caption));
        button->setIcon(ToolbarIcon(image));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true); // flat
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(left, kToolBarInset, width, kButtonHeight);
        left += width;
        return button;
    };
    auto addSeparator = [&](const char* name) {
        auto* line = new QFrame(ToolBar1);
        line->setObjectName(name);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(left, kToolBarInset, 8, kButtonHeight);
        left += 8;
    };

    TBStart = addButton("TBStart", "开始", 0, 35);
    addSeparator("ToolButton3");
    TBSound = addButton("TBSound", "声音", 1, 48);
    addSeparator("ToolButton5");
    TBUpdate = addButton("TBUpdate", "更新", 4, 31);
    TBAbout = addButton("TBAbout", "关于", 2, 35);
    addSeparator("ToolButton7");
    TBQuit = addButton("TBQuit", "退出", 3, 35);

    BuildSoundMenu();

    connect(TBStart, &QToolButton::clicked, this, &TFormMain::TBStartClick);
    connect(TBUpdate, &QToolButton::clicked, this, &TFormMain::TBUpdateClick);
    connect(TBAbout, &QToolButton::clicked, this, &TFormMain::TBAboutClick);
    connect(TBQuit, &QToolButton::clicked, this, &TFormMain::TBQuitClick);
    // Over the board picture's top rows: presses there belong to the toolbar.
    ToolBar1->raise();
}

// The Sound button's drop-down: three switches that check themselves.
void TFormMain::BuildSoundMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto addSwitch = [&](const char* name, const char* caption) {
        QAction* item = PopupMenu1->addAction(QString::fromUtf8(caption));
        item->setObjectName(name);
        item->setCheckable(true); // checks itself before its handler runs
        return item;
    };
    NSStart = addSwitch("NSStart", "开始");
    NSback = addSwitch("NSback", "背景");
    NSWin = addSwitch("NSWin", "消除");
    // The arrow part drops the menu; the main part does nothing.
    TBSound->setPopupMode(QToolButton::MenuButtonPopup);
    TBSound->setMenu(PopupMenu1);

    connect(NSStart, &QAction::triggered, this, &TFormMain::NSStartClick);
    connect(NSback, &QAction::triggered, this, &TFormMain::NSbackClick);
    connect(NSWin, &QAction::triggered, this, &TFormMain::NSWinClick);
}

void TFormMain::BuildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, kStatusTop, kClientWidth, kStatusHeight);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setContentsMargins(0, 0, 0, 0);
    // Panels at fixed places from the left edge, as the time and progress texts expect.
    int left = 0;
    auto addPanel = [&](int width) {
        auto* panel = new QLabel(StatusBar1);
        panel->setGeometry(left, 0, width, kStatusHeight);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        left += width;
        return panel;
    };
    StatusPanel0 = addPanel(100);
    StatusPanel1 = addPanel(200);
    StatusPanel2 = addPanel(kClientWidth - left);
    StatusPanel2->hide();
}

void TFormMain::FormCreate()
{
    Program.UpdatePageUrl = settings::kUpdatePageUrl;
    const ProgramState fresh; // the switches' defaults live there
    Program.MusicOn = fresh.MusicOn;
    Program.StartSoundOn = fresh.StartSoundOn;
    Program.ClearSoundOn = fresh.ClearSoundOn;
    NSback->setChecked(Program.MusicOn);
    NSStart->setChecked(Program.StartSoundOn);
    NSWin->setChecked(Program.ClearSoundOn);
    Program.Canvas = surface_.get();
    AttachOutlet();
}

void TFormMain::AttachOutlet()
{
    Outlet.onPlayStartSound = [this] {
        if (Program.StartSoundOn)
            startsound->Play();
    };
    Outlet.onPlayMusic = [this] {
        if (Program.MusicOn)
            backsound->Play();
    };
    Outlet.onPlayClearSound = [this] {
        if (Program.ClearSoundOn)
            WinSound->Play();
    };
    Outlet.onShowTime = [this](const std::string& text) { StatusPanel0->setText(FromUtf8(text)); };
    Outlet.onShowProgress = [this](const std::string& text) { StatusPanel1->setText(FromUtf8(text)); AnnounceProgress(*this, Program.Progress); };
    Outlet.onAnnounce = [this](const std::string& text) {
        QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(QCoreApplication::applicationFilePath()),
                        FromUtf8(text), QMessageBox::Ok, this);
        box.setObjectName("GameOverBox");
        AnnounceToScreenReader(*this, FromUtf8(text));
        box.setEscapeButton(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        UsePlainButtons(box);
        // Centred on the screen, not on the window.
        box.adjustSize();
        CentreOnScreen(box, box.sizeHint());
        box.exec();
    };
    Outlet.onSetHeartbeat = [this](bool on) {
        // Start during a game finds the heartbeat running and leaves it so:
        // QTimer::start() on a running timer would restart its 100 ms and
        // shift the rhythm of the ticks.
        if (!on)
            Timer1->stop();
        else if (!Timer1->isActive())
            Timer1->start();
    };
    Outlet.onSetBoardInput = [this](bool on) { ground->setEnabled(on); };
    Outlet.onGameEnded = [this](int seconds) {
        newest_ = BestTimes::Record{seconds, QDateTime::currentDateTimeUtc()};
        newestSeed_ = Program.SeedOverride;
        AnnounceIfNewBest(*this, *records_, Program.SeedOverride, seconds);
        records_->Add(seconds, Program.SeedOverride, newest_->date);
        ShowBestTime();
    };
}

void TFormMain::TBStartClick()
{
    pause->GameStarting();
    newest_.reset();
    StartGame();
    keyboardPlay->GameStarted();
    ShowBestTime();
    TellIfStuck(); // a new board may have no swap at all
}

void TFormMain::ShowBestTimes()
{
    std::optional<BestTimesDialog::Newest> newest;
    if (newest_)
        newest = BestTimesDialog::Newest{newestSeed_, *newest_};
    BestTimesDialog table(this, *records_, Program.SeedOverride, newest);
    table.exec();
}

void TFormMain::TellIfStuck()
{
    if (Program.Board && Program.Board->ready && ground->isEnabled() && !FindHint(*Program.Board))
        ShowStuck();
}

void TFormMain::ShowStuck()
{
    StatusPanel2->setText(QString::fromUtf8("死局！请按开始！"));
    StatusPanel2->show();
    AnnounceToScreenReader(*this, StatusPanel2->text());
}

// Replays from a fixed seed compare only with replays of the same seed.
void TFormMain::ShowBestTime()
{
    const std::optional<int> best = records_->Best(Program.SeedOverride);
    StatusPanel2->setText(best ? QString::fromUtf8("最佳: %1s").arg(*best) : QString());
    StatusPanel2->setVisible(best.has_value());
}

void TFormMain::Timer1Timer()
{
    if (pause->Paused())
        return; // the heartbeat is off; a tick that still comes changes nothing
    // The board comes to rest only at a game step; a press never makes a busy board ready.
    const bool wasBusy = Program.Board && !Program.Board->ready;
    Heartbeat();
    if (wasBusy)
        TellIfStuck();
}

void TFormMain::groundMouseDown(int x, int y)
{
    const std::optional<Cell> cell = CellAtPixel(x, y);
    if (!cell || !Program.Board)
        return;
    const SwapAttempt attempt(*Program.Board, cell->row, cell->col);
    Program.Board->ClickCell(cell->row, cell->col);
    attempt.AnnounceIfRefused(*this, *Program.Board);
}

void TFormMain::TBUpdateClick()
{
    // Whether the desktop could open it is not the game's concern.
    OpenWithDesktop(QUrl(QString::fromStdString(Program.UpdatePageUrl)));
}

void TFormMain::TBAboutClick()
{
    TFormAbout about(this);
    about.exec();
}

// No confirmation and nothing to save: closing ends the program.
void TFormMain::TBQuitClick() { close(); }

void TFormMain::NSStartClick() { Program.StartSoundOn = NSStart->isChecked(); }

void TFormMain::NSbackClick()
{
    Program.MusicOn = NSback->isChecked();
    if (Program.MusicOn)
        backsound->Play();
    else
        backsound->Stop();
}

void TFormMain::NSWinClick() { Program.ClearSoundOn = NSWin->isChecked(); }

}  // namespace tavimo
