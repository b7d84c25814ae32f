#pragma once

#include "services.h"

namespace lumora {

// Qt message boxes in the program's language; every text is shown as plain
// text, so nothing that came from the network can format itself. A box keeps
// within its screen: a text too long for it scrolls inside the box.
class SystemMessageBoxes final : public MessageBoxes
{
public:
    void ShowNotice(QWidget* owner, const QString& text) override;
    bool AskYesNo(const QWidget* screenOf, const QString& text, const QString& title) override;
};

} // namespace lumora
