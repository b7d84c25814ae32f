#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "toolkit/controlevents.h"
#include "toolkit/controls.h"
#include "toolkit/dropdownlist.h"
#include "toolkit/visualstyle.h"
#include "toolkit/windowgeometry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>

namespace lumora {

const QString MainWindow::kTitle = QStringLiteral("Lumora+Zentra直播辅助V1.55.1 正式版");

namespace {

const QString kSupportNotice = QStringLiteral("技术支持与帮助，自助服务");
constexpr int kUpdateIntervalMs = 5000;

} // namespace

MainWindow::MainWindow(const Settings& settings, const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
    , m_services(services)
    , m_ui(std::make_unique<Ui::MainWindow>())
{
    // The created handler switches the style on; in place before the controls
    // are made, it spares re-polishing and re-laying out every one of them.
    ApplyVisualStyle(1);
    m_ui->setupUi(this);
    applyLayoutProperties(this);
    makeFocusSink(m_ui->FocusSinkBox);
    m_ui->SupportLabel->setText(m_settings.supportName);

    // Placed as if centred at the laid-out size on the primary screen; the
    // created handler narrows the window and keeps that left edge.
    setFixedFrame(this, true);
    setOuterSize(this, {kLaidOutWidth, kHeight});
    move(centredOnScreen({kLaidOutWidth, kHeight}));

    // The release-check timer counts from the window's creation. A coarse
    // timer would tick up to 5% early.
    m_updateTimer.setObjectName(QStringLiteral("UpdateTimer"));
    m_updateTimer.setTimerType(Qt::PreciseTimer);
    m_updateTimer.setInterval(kUpdateIntervalMs);
    m_updateTimer.start();

    // The lists show their tables' labels, so list and table never disagree.
    fillListsFromTables();

    // Back in read-only mode, the room picked in the primary list shows again.
    m_addressModes = std::make_unique<AddressBoxModes>(
        m_ui->AddressBox, m_ui->ReadOnlyCheck, m_ui->RoomNumberCheck, m_ui->FocusSinkBox,
        AddressBoxLook{HomeUrl(), 0xFF0000 /* blue */, [this] { ApplyPrimaryRoomSelection(); },
                       FocusMoveOrder::BeforeRoomNumberCheck});
    m_releaseCheck = std::make_unique<ReleaseCheck>(
        ReleaseCheckControls{this, m_ui->LocalVersionBox, m_ui->FetchedVersionBox, &m_updateTimer}, m_settings,
        m_services);

    bindHandlers();
    OnMainWindowCreated();
}

MainWindow::~MainWindow()
{
    unbindControlEvents(this);
}

QString MainWindow::HomeUrl() const
{
    return QStringLiteral("https://%1/").arg(m_settings.webHost);
}

QString MainWindow::ProfilePrefix() const
{
    return QStringLiteral("https://%1/cterm/ssr/profile/pc/views/ssrindex.html?page=userinfo&userId=")
        .arg(m_settings.webHost);
}

QString MainWindow::SecondSiteFollowsPrefix() const
{
    return QStringLiteral("https://%1/index.php?action=userFollows&id=").arg(m_settings.secondWebHost);
}

void MainWindow::bindHandlers()
{
    Ui::MainWindow& ui = *m_ui;

    // The address box and its modes. ReadOnlyCheck's and RoomNumberCheck's
    // clicks go to the modes' ApplyReadOnlyMode and ApplyRoomNumberMode, a
    // press in AddressBox to their OnAddressPressed; its keys and double
    // clicks come here.
    m_addressModes->wire({.keyDown = [this](int key) { return OnAddressKeyDown(key); },
                          .doubleClick = [this] { OnAddressDoubleClicked(); }});
    connect(ui.EnterRoomButton, &QPushButton::clicked, this, [this] { OpenAddress(); });
    bindLeftButtonDown(ui.CopyAddressLabel, [this] { CopyAddressToClipboard(); });
    bindLeftButtonDown(ui.RoomListPrimary, [this] { OnRoomListPressed(); });

    // Room lists, player list and quick links.
    connect(ui.RoomListPrimary, &DropDownList::selectionMade, this, [this] { ApplyPrimaryRoomSelection(); });
    connect(ui.RoomListSecondary, &DropDownList::selectionMade, this, [this] { ApplySecondaryRoomSelection(); });
    connect(ui.OnlineUsersCheck, &QCheckBox::clicked, this, [this] { OnOnlineUsersToggled(); });
    connect(ui.PlayerList, &DropDownList::selectionMade, this, [this] { ApplyPlayerSelection(); });
    connect(ui.QuickLinkList, &DropDownList::selectionMade, this, [this] { OnQuickLinkSelected(); });
    connect(ui.OtherPlatformsCheck, &QCheckBox::clicked, this, [this] { OnOtherPlatformsToggled(); });

    // The follow look-up.
    bindGotFocus(ui.FollowIdBox, [this] { OnFollowBoxFocused(); });
    bindLostFocus(ui.FollowIdBox, [this] { OnFollowBoxBlurred(); });
    bindKeyDown(ui.FollowIdBox, [this](int key, Qt::KeyboardModifiers) { return OnFollowBoxKeyDown(key); });
    connect(ui.FollowLookupButton, &QPushButton::clicked, this, [this] { OpenFollowList(); });
    connect(ui.SecondSiteFollowsCheck, &QCheckBox::clicked, this, [this] { OnSecondSiteFollowsToggled(); });

    // Widths, always-on-top, the jump box and the support notice.
    connect(ui.ShowNotesCheck, &QCheckBox::clicked, this, [this] { OnShowNotesToggled(); });
    bindLeftButtonDown(ui.LocalVersionBox, [this] { OnLocalVersionPressed(); });
    connect(ui.TopmostCheck, &QCheckBox::clicked, this, [this] { OnTopmostToggled(); });
    connect(ui.JumpToPageCheck, &QCheckBox::clicked, this, [this] { OnJumpToPageToggled(); });
    bindLeftButtonDown(ui.SupportLabel, [this] { ShowSupportMessage(); });

    // The release check.
    connect(&m_updateTimer, &QTimer::timeout, this, [this] { m_releaseCheck->OnUpdateTimer(); });
    bindLeftButtonDown(ui.UpdateLabel, [this] { m_releaseCheck->CheckForUpdateManually(); });
    bindRightButtonDown(ui.UpdateLabel, [this] { m_releaseCheck->CheckForUpdateManually(); });

    // Side windows.
    bindLeftButtonDown(ui.GameAssistLabel, [this] { OnGameAssistLabelPressed(); });
    connect(ui.OddsLockCheck, &QCheckBox::clicked, this, [this] { OnOddsLockToggled(); });
    bindLeftButtonDown(ui.BlindBoxLabel, [this] { OnBlindBoxLabelPressed(); });
    bindLeftButtonDown(ui.GiftLabel, [this] { OnGiftLabelPressed(); });
}

// ---- Start and end ---------------------------------------------------------

void MainWindow::OnMainWindowCreated()
{
    Ui::MainWindow& ui = *m_ui;
    ApplyVisualStyle(1);
    setOuterWidth(this, kNormalWidth);
    setOuterHeight(this, kHeight);
    setWindowTitle(kTitle);
    ui.RoomListPrimary->setCurrentIndex(0);
    ui.RoomListSecondary->setCurrentIndex(0);
    ui.AddressBox->setText(HomeUrl());
    ui.ProfilePrefixBox->setText(ProfilePrefix());
    ui.SecondSiteFollowsPrefixBox->setText(SecondSiteFollowsPrefix());
    // While the release text is on its way, the window is made ready to
    // show, so that showing it after the reply is little more than the map:
    // its native window made, placed and sized, its controls polished and
    // the cursor it shows (from the desktop's cursor theme) loaded. Its
    // place is settled first, at this width: a native window takes it then.
    keepTitleBarOnScreen(this, QGuiApplication::primaryScreen());
    create();
    ensurePolished();
    windowHandle()->setCursor(cursor());
    m_releaseCheck->FetchReleaseText();
    m_addressModes->EnableReadOnlyMode();
    attachBalloonTip(ui.RoomNumberCheck, AddressBoxModes::kRoomNumberTip);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    OnMainWindowClosing();
}

void MainWindow::OnMainWindowClosing()
{
    m_services.programEnd.EndProgram(0);
}

// ---- The address box --------------------------------------------------------

void MainWindow::OpenAddress()
{
    m_services.urlOpener.OpenUrl(m_addressModes->AddressToOpen());
}

bool MainWindow::OnAddressKeyDown(int key)
{
    return AddressBoxModes::OpenOnEnter(key, [this] { OpenAddress(); });
}

void MainWindow::OnAddressDoubleClicked()
{
    const QString text = m_ui->AddressBox->text();
    if (text.isEmpty())
        return;
    m_services.clipboard.SetClipboardText(text);
    m_services.messageBoxes.ShowNotice(this, AddressBoxModes::kCopiedNotice);
}

void MainWindow::CopyAddressToClipboard()
{
    m_services.clipboard.SetClipboardText(m_ui->AddressBox->text());
    m_services.messageBoxes.ShowNotice(this, AddressBoxModes::kCopiedNotice);
}

void MainWindow::OnRoomListPressed()
{
    Ui::MainWindow& ui = *m_ui;
    if (!ui.RoomNumberCheck->isChecked())
        return;
    ui.RoomNumberCheck->setChecked(false);
    ui.RoomListPrimary->setCurrentIndex(0);
    ui.ReadOnlyCheck->setChecked(true);
    setTextColour(ui.AddressBox, AddressBoxModes::kRed);
    ui.AddressBox->setText(HomeUrl());
}

// ---- Widths, always-on-top, focus and support ------------------------------

void MainWindow::setWidth(int width)
{
    setOuterWidth(this, width);
    setOuterHeight(this, kHeight);
}

void MainWindow::OnShowNotesToggled()
{
    setWidth(m_ui->ShowNotesCheck->isChecked() ? kNotesWidth : kNormalWidth);
    setUnitFocus(m_ui->FocusSinkBox);
}

void MainWindow::OnLocalVersionPressed()
{
    setWidth(kNormalWidth);
}

void MainWindow::OnTopmostToggled()
{
    setAlwaysOnTop(this, m_ui->TopmostCheck->isChecked());
    FocusSink();
}

void MainWindow::OnJumpToPageToggled()
{
    setUnitFocus(m_ui->FocusSinkBox);
}

void MainWindow::FocusSink()
{
    setUnitFocus(m_ui->FocusSinkBox);
}

void MainWindow::ShowSupportMessage()
{
    m_services.messageBoxes.ShowNotice(this, kSupportNotice);
}

} // namespace lumora
