#pragma once

#include "desktop/services.h"
#include "settings/settings.h"
#include "windows/addressboxmodes.h"

#include <QWidget>

#include <memory>

namespace Ui {
class GameAssistWindow;
}

namespace lumora {

// The side window for the in-room game Orvalis: a room address box of its
// own with the same modes as the main window's, buttons that put chat words
// on the clipboard, always-on-top and two notices. It has no owner and keeps
// everything it shows in its own controls; closing it discards all of it.
class GameAssistWindow : public QWidget
{
    Q_OBJECT

public:
    static const QString kTitle;
    static constexpr int kWidth = 690;  // outer size
    static constexpr int kHeight = 160;

    // Builds the window hidden at its laid-out size and runs its created
    // handler to the end; the caller places and shows it.
    GameAssistWindow(const Settings& settings, const Services& services);
    ~GameAssistWindow() override;

    Ui::GameAssistWindow& ui() { return *m_ui; }

    // This window's home address: the platform's web host over plain http.
    QString HomeUrl() const;

private:
    void bindHandlers();

    void OnGameWindowCreated();

    // The address box. Its modes and their handlers ApplyReadOnlyMode,
    // ApplyRoomNumberMode and OnAddressPressed live in m_addressModes.
    void OpenGameAddress();
    bool OnGameAddressKeyDown(int key);
    void OnGameAddressDoubleClicked();
    void CopyGameAddressToClipboard();

    // Chat words, always-on-top and the notices.
    void CopyChatWord(const QString& word);
    void OnGameTopmostToggled();
    void OnGameUpdateLabelPressed();
    void ShowGameSupportMessage();
    void FocusGameSink();

    Settings m_settings;
    Services m_services;
    std::unique_ptr<Ui::GameAssistWindow> m_ui;
    std::unique_ptr<AddressBoxModes> m_addressModes;
};

} // namespace lumora
