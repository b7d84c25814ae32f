/*
 * Chooses Qt's X11 platform for a Wayland session that also has an X display, unless a platform
 * was already chosen by variable or option. DisplayPlatformChoice sets QT_QPA_PLATFORM for the
 * start. Made removes it again only when this object set it, so a user's own value is left
 * untouched.
 */
#include "displayplatform.h"

namespace lumora {

namespace {

const QString kPlatformVariable = QStringLiteral("QT_QPA_PLATFORM");

bool platformOnCommandLine(const QStringList& arguments)
{
    // Qt takes the option with one dash or two, its value as the next argument.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
            return true;
    return false;
}

bool waylandSession(const QProcessEnvironment& environment)
{
    return environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland")
        || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

} // namespace

QString displayPlatformFor(const QStringList& arguments, const QProcessEnvironment& environment)
{
    if (!environment.value(kPlatformVariable).isEmpty() || platformOnCommandLine(arguments))
        return {};
    // Example: XDG_SESSION_TYPE=wayland with DISPLAY=:0 gives "xcb"; Wayland without DISPLAY gives
    // nothing, which leaves the choice to Qt.
    if (waylandSession(environment) && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QStringLiteral("xcb");
    return {};
}

DisplayPlatformChoice::DisplayPlatformChoice(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString platform = displayPlatformFor(arguments, QProcessEnvironment::systemEnvironment());
    m_chosen = !platform.isEmpty();
    if (m_chosen)
        qputenv(kPlatformVariable.toLatin1().constData(), platform.toLatin1());
}

void DisplayPlatformChoice::Made()
{
    if (m_chosen)
        qunsetenv(kPlatformVariable.toLatin1().constData());
    m_chosen = false;
}

} // namespace lumora
