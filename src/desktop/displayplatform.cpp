/*
 * Picks the platform plugin from the command line and environment, then builds a copy of argv with
 * "-platform <choice>" placed after the program's name, the added pointers pointing into the
 * object's own members.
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
    if (waylandSession(environment) && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QStringLiteral("xcb");
    return {};
}

DisplayPlatformChoice::DisplayPlatformChoice(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    m_platform = displayPlatformFor(arguments, QProcessEnvironment::systemEnvironment()).toLatin1();

    m_argv.assign(argv, argv + argc);
    if (!m_platform.isEmpty())
        m_argv.insert(m_argv.begin() + (argc > 0 ? 1 : 0), {m_option, m_platform.data()});
    m_argc = int(m_argv.size());
    // Counted before the null pointer goes in, so argc leaves it out.
    m_argv.push_back(nullptr);
}

} // namespace lumora
