#pragma once

#include "desktop/services.h"
#include "settings/settings.h"

#include <QByteArray>
#include <QString>

class QLineEdit;
class QTimer;
class QWidget;

namespace lumora {

// The controls of the main window that hold the release check's state.
struct ReleaseCheckControls
{
    QWidget* window = nullptr;               // owns the up-to-date notice; the prompt opens on its screen
    QLineEdit* localVersionBox = nullptr;    // the release text this program carries
    QLineEdit* fetchedVersionBox = nullptr;  // the published release text
    QTimer* updateTimer = nullptr;           // the automatic check
};

// Tells the user when the release text published on the update server differs
// from the one this program carries, and offers the download page. The texts
// are read from their boxes afresh at every check and compared exactly; a
// stopped timer is the only trace of the automatic prompt.
class ReleaseCheck
{
public:
    static const QString kUpdatePromptText;   // "有新版本可升级！"
    static const QString kUpdatePromptTitle;  // "版本更新"
    static const QString kUpToDateNotice;     // "已经最新版本！"

    ReleaseCheck(const ReleaseCheckControls& controls, const Settings& settings, const Services& services);

    // The release text file on the update server, port 8090; the path's
    // Chinese characters as GBK bytes.
    static QByteArray VersionFileUrl(const QString& updateHost);
    // The bytes before the first NUL, all of them when there is none.
    static QByteArray ToText(const QByteArray& bytes);

    // Once, at start-up: fetches the published release text into its box.
    // Blocks until the reply has been read or the fetch has failed (empty).
    void FetchReleaseText();
    // At every tick: the first tick that finds the texts different stops the
    // timer and offers the installer.
    void OnUpdateTimer();
    // A press on the update label: offers the share page, or says that this
    // is the newest release.
    void CheckForUpdateManually();

private:
    bool ReleaseTextsDiffer() const;
    // Yes or No on the published release text; true for Yes.
    bool UpdatePrompt() const;

    ReleaseCheckControls m_controls;
    Settings m_settings;
    Services m_services;
};

} // namespace lumora
