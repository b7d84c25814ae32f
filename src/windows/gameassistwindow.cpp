/*
 * Builds the game-assist side window from its generated layout and gives its address box an
 * AddressBoxModes with black room-number text, which moves the focus after enabling the
 * room-number box. It binds each control to a handler and ends with the created handler, which
 * styles and titles the window and puts the box into read-only mode. Clipboard, browser and notice
 * requests go through the Services copy that the window holds. Several handlers end by parking the
 * focus on the focus-sink box.
 */
#include "gameassistwindow.h"

#include "ui_gameassistwindow.h"

#include "toolkit/controlevents.h"
#include "toolkit/controls.h"
#include "toolkit/visualstyle.h"
#include "toolkit/windowgeometry.h"

#include <initializer_list>
#include <utility>

namespace lumora {

const QString GameAssistWindow::kTitle = QStringLiteral("LumoraOrvalis辅助V1.3");

namespace {

const QString kDownloadNotice = QStringLiteral("暂不开放下载");
const QString kSupportNotice = QStringLiteral("技术支持与帮助，自助服务");

} // namespace

GameAssistWindow::GameAssistWindow(const Settings& settings, const Services& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
    , m_services(services)
    , m_ui(std::make_unique<Ui::GameAssistWindow>())
{
    // Comes first: every later step uses the controls it creates.
    m_ui->setupUi(this);
    applyLayoutProperties(this);
    makeFocusSink(m_ui->GameFocusSinkBox);
    m_ui->GameSupportLabel->setText(m_settings.supportName);

    // A resizable frame; the controls keep their places.
    setFixedFrame(this, false);
    // Needed because the frame stays resizable while it has no maximise box.
    refuseMaximise(this);
    setOuterSize(this, {kWidth, kHeight});

    m_addressModes = std::make_unique<AddressBoxModes>(
        m_ui->GameAddressBox, m_ui->GameReadOnlyCheck, m_ui->GameRoomNumberCheck, m_ui->GameFocusSinkBox,
        AddressBoxLook{HomeUrl(), AddressBoxModes::kBlack, {}, FocusMoveOrder::AfterRoomNumberCheck});

    // wire() runs on m_addressModes, so the modes must already exist here.
    bindHandlers();
    // Runs last, once every handler is bound.
    OnGameWindowCreated();
}

GameAssistWindow::~GameAssistWindow()
{
    unbindControlEvents(this); // no handler may run on a half-destroyed window
}

QString GameAssistWindow::HomeUrl() const
{
    return QStringLiteral("http://%1/").arg(m_settings.webHost);
}

void GameAssistWindow::bindHandlers()
{
    Ui::GameAssistWindow& ui = *m_ui;

    // The address box and its modes. GameReadOnlyCheck's and
    // GameRoomNumberCheck's clicks go to the modes' ApplyReadOnlyMode and
    // ApplyRoomNumberMode, a press in GameAddressBox to their
    // OnAddressPressed; its keys and double clicks come here.
    m_addressModes->wire({.keyDown = [this](int key) { return OnGameAddressKeyDown(key); },
                          .doubleClick = [this] { OnGameAddressDoubleClicked(); }});
    connect(ui.GameEnterRoomButton, &QPushButton::clicked, this, [this] { OpenGameAddress(); });
    bindLeftButtonDown(ui.GameCopyAddressLabel, [this] { CopyGameAddressToClipboard(); });

    // Each lambda below takes its word by value, so the word outlives this list once bindHandlers
    // returns.
    const std::initializer_list<std::pair<QPushButton*, QString>> chatWords = {
        {ui.ChatWordButton666, QStringLiteral("666")},
        {ui.ChatWordButtonShoot, QStringLiteral("射击")},
        {ui.ChatWordButtonHeal, QStringLiteral("治疗")},
        {ui.ChatWordButtonLightning, QStringLiteral("闪电术")},
    };
    for (const auto& [button, word] : chatWords)
        connect(button, &QPushButton::clicked, this, [this, word] { CopyChatWord(word); });

    connect(ui.GameTopmostCheck, &QCheckBox::clicked, this, [this] { OnGameTopmostToggled(); });
    bindLeftButtonDown(ui.GameUpdateLabel, [this] { OnGameUpdateLabelPressed(); });
    bindLeftButtonDown(ui.GameSupportLabel, [this] { ShowGameSupportMessage(); });
}

void GameAssistWindow::OnGameWindowCreated()
{
    ApplyVisualStyle(1);
    setWindowTitle(kTitle);
    // Focuses the sink first; EnableReadOnlyMode then parks the focus there again, after enabling
    // the room-number box.
    FocusGameSink();
    attachBalloonTip(m_ui->GameRoomNumberCheck, AddressBoxModes::kRoomNumberTip);
    // Ticks the read-only box and writes HomeUrl with the read-only look.
    m_addressModes->EnableReadOnlyMode();
}

// ---- The address box --------------------------------------------------------

void GameAssistWindow::OpenGameAddress()
{
    // The prefixed address when the room-number box is ticked, the box's text otherwise.
    m_services.urlOpener.OpenUrl(m_addressModes->AddressToOpen());
    FocusGameSink();
}

bool GameAssistWindow::OnGameAddressKeyDown(int key)
{
    // Enter opens the address and is swallowed; any other key goes on to the box.
    return AddressBoxModes::OpenOnEnter(key, [this] { OpenGameAddress(); });
}

void GameAssistWindow::OnGameAddressDoubleClicked()
{
    // clear() works from code even while the box is read-only.
    m_ui->GameAddressBox->clear();
}

void GameAssistWindow::CopyGameAddressToClipboard()
{
    // Copies the text exactly as shown, whatever mode the box is in.
    m_services.clipboard.SetClipboardText(m_ui->GameAddressBox->text());
    m_services.messageBoxes.ShowNotice(this, AddressBoxModes::kCopiedNotice);
}

// ---- Chat words, always-on-top and notices ----------------------------------

void GameAssistWindow::CopyChatWord(const QString& word)
{
    m_services.clipboard.SetClipboardText(word);
    FocusGameSink();
}

void GameAssistWindow::OnGameTopmostToggled()
{
    // The check box's state is read after the click, so the window follows the tick.
    setAlwaysOnTop(this, m_ui->GameTopmostCheck->isChecked());
    FocusGameSink();
}

void GameAssistWindow::OnGameUpdateLabelPressed()
{
    m_services.messageBoxes.ShowNotice(this, kDownloadNotice);
}

void GameAssistWindow::ShowGameSupportMessage()
{
    m_services.messageBoxes.ShowNotice(this, kSupportNotice);
}

void GameAssistWindow::FocusGameSink()
{
    setUnitFocus(m_ui->GameFocusSinkBox);
}

} // namespace lumora
