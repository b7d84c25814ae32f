#pragma once

#include "services.h"

namespace lumora {

// Starts the desktop's opener (xdg-open) directly, without a shell: the text
// is its single argument, byte for byte, whatever it holds.
class ProcessUrlOpener final : public UrlOpener
{
public:
    explicit ProcessUrlOpener(QString program);
    void OpenUrl(const QString& text) override;

private:
    QString m_program;
};

} // namespace lumora
