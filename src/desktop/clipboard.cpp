/*
 * Puts text on the system clipboard through Qt's application clipboard.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lumora {

void SystemClipboard::SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace lumora
