/*
 * Both dialogs are plain-text message boxes with Chinese captions and buttons, run modally to the
 * end before returning.
 */
#include "messageboxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace lumora {

void SystemMessageBoxes::ShowNotice(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    // With an owner only its window is blocked; without one every window is.
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

bool SystemMessageBoxes::AskYesNo(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Any way of closing other than the Yes button returns false.
    return box.clickedButton() == yes;
}

} // namespace lumora
