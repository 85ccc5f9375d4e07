// The main window: builds the components at their fixed places and handles the player's presses.
#include "ui/UnitFormMain.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "board/cells.h"
#include "records/best_times.h"
#include "desktop/build_settings.h"
#include "desktop/open_address.h"
#include "flow/play.h"
#include "flow/game_outlet.h"
#include "flow/program.h"
#include "ui/dialogs/UnitFormAbout.h"
#include "ui/accessibility/accessibility.h"
#include "ui/board_view/board_overlay.h"
#include "ui/board_view/pause_cover.h"
#include "ui/drawing/qt_surface.h"
#include "ui/board_view/ground_widget.h"
#include "ui/keyboard_play.h"
#include "ui/toolbar/main_toolbar.h"
#include "ui/remembered_switches.h"
#include "ui/status_notice.h"
#include "ui/dialogs/message_box.h"
#include "ui/window_layout.h"

namespace tavimo {

using namespace layout;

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
    ground->setFocusPolicy(Qt::TabFocus); // taken at a game's start; a click leaves the focus where it is
    // Presses, and drags from a piece to another in its line, are the game's to tell apart.
    connect(ground, &GroundWidget::pressed, this, &TFormMain::groundMouseDown);
    connect(ground, &GroundWidget::moved, this, &TFormMain::groundMouseMove);
    connect(ground, &GroundWidget::released, this, &TFormMain::groundMouseUp);
    connect(ground, &GroundWidget::mouseLost, this, [] { MouseLost(); });
    surface_ = std::make_unique<QtSurface>(ground->image, [g = ground](const QRect& r) { g->update(r); BoardMayHaveChanged(*g); });
    // The stored board is drawn anew, with anything drawn over it, if the screen scales.
    surface_->Shows("ground", {0, 0, kBoardPixels, kBoardPixels});
    ground->deviceRatioNeeded = [this](qreal ratio) { surface_->SetDevicePixelRatio(ratio); };

    BuildToolBar();
    BuildStatusBar();
    records_ = std::make_unique<BestTimes>();
    overlay = new BoardOverlay(ground);
    overlay->SetCoveredTop(kToolBarHeight - kGroundTop);
    keyboardPlay = new KeyboardPlay(*this, *ground, {TBStart, TBAbout, TBQuit, TBSound}, [this](KeyAction action) { KeyAct(action); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFormMain::Timer1Timer);
    cover = new PauseCover(this);
    cover->setGeometry(ground->geometry());
    connect(cover, &PauseCover::pressed, this, [this] { Resume(); });
    keyboardPlay->Watch(); // every widget is made

    CentreOnScreen(*this, size());

    FormCreate();
    ShowPlay(PlayShown()); // how to start, until the first game does
}

TFormMain::~TFormMain()
{
    // The game draws into this window and speaks through it: both end here.
    Outlet.DetachAll();
    ground->Show(PlayOut{});
    ResetProgram();
}

void TFormMain::BuildToolBar()
{
    BuildMainToolBar(*this);
    connect(TBStart, &QToolButton::clicked, this, &TFormMain::TBStartClick);
    connect(TBUpdate, &QToolButton::clicked, this, &TFormMain::TBUpdateClick);
    connect(TBAbout, &QToolButton::clicked, this, &TFormMain::TBAboutClick);
    connect(TBQuit, &QToolButton::clicked, this, &TFormMain::TBQuitClick);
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
    statusNotice = new StatusNotice(StatusBar1);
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
    RememberSoundSwitches(*NSStart, *NSback, *NSWin); // as the player left them, if the config says
    Program.Canvas = surface_.get();
    NameStartWays({FirstKeyName(KeyAction::Start).toStdString(), TBStart->text().toStdString()});
    AttachOutlet();
}

void TFormMain::TBStartClick()
{
    newest_.reset();
    TellBestTime(records_->Best(Program.SeedOverride));
    StartPlay();
    // The board holds the keyboard focus in play (the keys work anywhere in the window): a
    // screen reader then says what it is and its keys, and Tab comes back to it.
    if (ground->isEnabled() && !ground->hasFocus())
        ground->setFocus(Qt::OtherFocusReason);
    CursorCellTakesFocus(*ground);
}

void TFormMain::Timer1Timer() { Tick(); }

void TFormMain::groundMouseDown(int x, int y, int button, int held) { MouseDown(x, y, button, held); }

void TFormMain::groundMouseMove(int x, int y, int held) { MouseMove(x, y, held, QApplication::startDragDistance()); }

void TFormMain::groundMouseUp(int x, int y, int button) { MouseUp(x, y, button); }

void TFormMain::TBUpdateClick()
{
    // Where no browser can open the page, the player is told in the status bar (not on standard
    // error alone); the game goes on either way.
    const QString address = QString::fromStdString(Program.UpdatePageUrl);
    AskDesktopToOpen(QUrl(address), [self = QPointer<TFormMain>(this), address](bool opened) {
        if (self && !opened)
            self->statusNotice->Show(QString::fromUtf8("没有浏览器能打开更新页面：%1").arg(address));
    });
}

void TFormMain::TBAboutClick()
{
    // Modal, and gone when closed; open() returns at once (a browser page cannot wait in a loop).
    auto* about = new TFormAbout(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

// No confirmation and nothing to save: closing ends the program.
void TFormMain::TBQuitClick() { close(); }

}  // namespace tavimo
