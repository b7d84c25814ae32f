/*
 * Declares the system clipboard service that SystemServices hands to the windows.
 */
#pragma once

#include "services.h"

namespace lumora {

class SystemClipboard final : public Clipboard
{
public:
    void SetClipboardText(const QString& text) override;
};

} // namespace lumora
