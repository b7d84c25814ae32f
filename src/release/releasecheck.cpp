/*
 * Compares the release text in the local box with the one fetched from the update server into the
 * other box. FetchReleaseText fills the fetched box once. Each timer tick or manual request reads
 * both boxes again and, when they differ, asks the user before opening an address in the browser.
 */
#include "releasecheck.h"

#include "releaseaddress.h"

#include "desktop/gbk.h"

#include <QLineEdit>
#include <QTimer>

namespace lumora {

const QString ReleaseCheck::kUpdatePromptText = QStringLiteral("有新版本可升级！");
const QString ReleaseCheck::kUpdatePromptTitle = QStringLiteral("版本更新");
const QString ReleaseCheck::kUpToDateNotice = QStringLiteral("已经最新版本！");

ReleaseCheck::ReleaseCheck(const ReleaseCheckControls& controls, const Settings& settings, const Services& services)
    : m_controls(controls)
    , m_settings(settings)
    , m_services(services)
{
}

QByteArray ReleaseCheck::VersionFileUrl(const QString& updateHost)
{
    // The host goes in as UTF-8, as ReleaseTextAddress expects, and the result is copied out of
    // the OwnedBytes.
    const OwnedBytes address = ReleaseTextAddress(updateHost.toUtf8().constData());
    return QByteArray(address.data(), qsizetype(address.size()));
}

QByteArray ReleaseCheck::ToText(const QByteArray& bytes)
{
    // Example: the bytes "ab\0cd" give "ab".
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

void ReleaseCheck::FetchReleaseText()
{
    // A failed fetch gives an empty array and so an empty fetched box, which differs from any
    // non-empty local text.
    const QByteArray bytes = m_services.http.HttpGetBytes(VersionFileUrl(m_settings.updateHost)).value_or(QByteArray());
    m_controls.fetchedVersionBox->setText(fromGbk(ToText(bytes)));
}

bool ReleaseCheck::ReleaseTextsDiffer() const
{
    return m_controls.localVersionBox->text() != m_controls.fetchedVersionBox->text();
}

bool ReleaseCheck::UpdatePrompt() const
{
    const QString fetched = m_controls.fetchedVersionBox->text();
    // No owner, but on the main window's screen.
    return m_services.messageBoxes.AskYesNo(m_controls.window, kUpdatePromptText + fetched,
                                            kUpdatePromptTitle + fetched);
}

void ReleaseCheck::OnUpdateTimer()
{
    if (!ReleaseTextsDiffer())
        return;
    // Stopped before the prompt so that ticks during the open dialog cannot raise a second one,
    // and the automatic check never prompts again.
    m_controls.updateTimer->stop();
    if (UpdatePrompt())
        m_services.urlOpener.OpenUrl(m_settings.installerUrl);
}

void ReleaseCheck::CheckForUpdateManually()
{
    if (ReleaseTextsDiffer()) {
        // The manual path leaves the timer as it is.
        if (UpdatePrompt())
            m_services.urlOpener.OpenUrl(m_settings.sharePageUrl);
        return;
    }
    // The notice carries the fetched text after its message.
    m_services.messageBoxes.ShowNotice(m_controls.window, kUpToDateNotice + m_controls.fetchedVersionBox->text());
}

} // namespace lumora
