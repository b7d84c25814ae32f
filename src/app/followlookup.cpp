/*
 * The follow-ID box shows a grey 9-point placeholder while empty and unfocused, and switches to
 * black 14-point entry text when focused. Enter in the box or the look-up button opens the checked
 * site's prefix followed by the box's text.
 */
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "toolkit/controls.h"

namespace lumora {

namespace {

const QString kFollowPlaceholder = QStringLiteral("<请输入LumoraID查关注>");
constexpr quint32 kPlaceholderColour = 0x808080; // grey
constexpr quint32 kEntryColour = 0x000000;       // black
constexpr int kPlaceholderPoints = 9;
constexpr int kEntryPoints = 14;

// Content, colour and size always change together, in this order.
void setFollowBoxLook(QLineEdit* box, const QString& content, quint32 colour, int points)
{
    box->setText(content);
    setTextColour(box, colour);
    setFontPointSize(box, points);
}

} // namespace

QString MainWindow::FollowsPrefix() const
{
    // Plain http, unlike the https prefix of the second site.
    return QStringLiteral("http://%1/index.php?action=userFollows&id=").arg(m_settings.webHost);
}

void MainWindow::OnFollowBoxFocused()
{
    // Only the exact placeholder is cleared, so an ID already typed stays when the box regains
    // focus.
    if (m_ui->FollowIdBox->text() == kFollowPlaceholder)
        setFollowBoxLook(m_ui->FollowIdBox, QString(), kEntryColour, kEntryPoints);
}

void MainWindow::OnFollowBoxBlurred()
{
    if (m_ui->FollowIdBox->text().isEmpty())
        setFollowBoxLook(m_ui->FollowIdBox, kFollowPlaceholder, kPlaceholderColour, kPlaceholderPoints);
}

bool MainWindow::OnFollowBoxKeyDown(int key)
{
    return AddressBoxModes::OpenOnEnter(key, [this] { OpenFollowList(); });
}

void MainWindow::OpenFollowList()
{
    const QString prefix = m_ui->SecondSiteFollowsCheck->isChecked() ? SecondSiteFollowsPrefix() : FollowsPrefix();
    m_services.urlOpener.OpenUrl(prefix + m_ui->FollowIdBox->text());
}

void MainWindow::OnSecondSiteFollowsToggled()
{
    FocusSink();
}

} // namespace lumora
