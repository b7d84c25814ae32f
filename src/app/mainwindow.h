#pragma once

#include "desktop/services.h"
#include "settings/settings.h"
#include "release/releasecheck.h"
#include "windows/addressboxmodes.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <span>

namespace Ui {
class MainWindow;
}

namespace lumora {

struct RoomNoteRow;
struct SiteHosts;

// The start window. It lives from the program's start to its end; closing it
// ends the program. Everything a handler keeps between events lives in the
// controls.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static const QString kTitle;       // after start-up
    static constexpr int kLaidOutWidth = 696;
    static constexpr int kNormalWidth = 420;
    static constexpr int kNotesWidth = 635;
    static constexpr int kFullWidth = 696;
    static constexpr int kHeight = 362;

    // Builds the window hidden, placed as laid out, and runs its created
    // handler to the end; the caller shows it.
    MainWindow(const Settings& settings, const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    Ui::MainWindow& ui() { return *m_ui; }
    QTimer& UpdateTimer() { return m_updateTimer; }

    // Addresses in this window's form.
    QString HomeUrl() const;
    QString ProfilePrefix() const;
    QString SecondSiteFollowsPrefix() const;
    QString FollowsPrefix() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bindHandlers();

    // Start and end.
    void OnMainWindowCreated();
    void OnMainWindowClosing();

    // The address box. Its modes and their handlers ApplyReadOnlyMode,
    // ApplyRoomNumberMode and OnAddressPressed live in m_addressModes.
    void OpenAddress();
    bool OnAddressKeyDown(int key);
    void OnAddressDoubleClicked();
    void CopyAddressToClipboard();
    void OnRoomListPressed();

    // Widths, always-on-top, the focus sink and the support notice.
    void OnShowNotesToggled();
    void OnLocalVersionPressed();
    void OnTopmostToggled();
    void OnJumpToPageToggled();
    void ShowSupportMessage();
    void FocusSink();
    void setWidth(int width);

    // Room lists and their note tables (app/notes/roomlists.cpp).
    void ApplyPrimaryRoomSelection();
    void ApplySecondaryRoomSelection();
    void OnOnlineUsersToggled();
    void applyRoomSelection(std::span<const RoomNoteRow> table, int selection);

    // The lists' items and the sites' hosts (app/notes/notelists.cpp).
    void fillListsFromTables();
    SiteHosts siteHosts() const;

    // Player list (app/notes/playerlist.cpp).
    void ApplyPlayerSelection();

    // Quick links to other sites (app/notes/quicklinks.cpp).
    void OnQuickLinkSelected();
    void OnOtherPlatformsToggled();

    // Follow look-up (app/followlookup.cpp).
    void OnFollowBoxFocused();
    void OnFollowBoxBlurred();
    bool OnFollowBoxKeyDown(int key);
    void OpenFollowList();
    void OnSecondSiteFollowsToggled();

    // Side windows (app/sidewindows.cpp).
    void OnGameAssistLabelPressed();
    void OnOddsLockToggled();
    void OnBlindBoxLabelPressed();
    void OnOddsClosePressed();
    void OnGiftLabelPressed();

    Settings m_settings;
    Services m_services;
    std::unique_ptr<Ui::MainWindow> m_ui;
    QTimer m_updateTimer;
    std::unique_ptr<AddressBoxModes> m_addressModes;
    std::unique_ptr<ReleaseCheck> m_releaseCheck;
    QPointer<QWidget> m_gameAssistWindow;
    QPointer<QWidget> m_oddsWindow;
    QPointer<QWidget> m_giftOrderWindow;
};

} // namespace lumora
