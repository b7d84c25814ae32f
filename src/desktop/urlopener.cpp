#include "urlopener.h"

#include <QProcess>

namespace lumora {

ProcessUrlOpener::ProcessUrlOpener(QString program)
    : m_program(std::move(program))
{
}

void ProcessUrlOpener::OpenUrl(const QString& text)
{
    // startDetached does not wait and leaves no child behind to reap.
    QProcess::startDetached(m_program, {text});
}

} // namespace lumora
