#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <vector>

namespace lumora {

// On a Wayland session the program runs through XWayland (Qt's xcb
// platform), where it can place its windows and keep them on top; a platform
// that the user chose (QT_QPA_PLATFORM, or -platform on the command line) is
// left alone, and so is a Wayland session without XWayland (no DISPLAY).

// The platform plugin to ask Qt for, or an empty text for Qt's own choice.
// `arguments` is the command line, the program's name first.
QString displayPlatformFor(const QStringList& arguments, const QProcessEnvironment& environment);

// The command line to build the QApplication with: the program's own, with
// "-platform <choice>" after the program's name when there is a choice. The
// environment stays as it is, so a program started later (the browser) makes
// its own choice. Keep it for as long as the application lives.
class DisplayPlatformChoice
{
public:
    DisplayPlatformChoice(int argc, char** argv);
    DisplayPlatformChoice(const DisplayPlatformChoice&) = delete;
    DisplayPlatformChoice& operator=(const DisplayPlatformChoice&) = delete;

    int& argc() { return m_argc; }
    char** argv() { return m_argv.data(); }

private:
    char m_option[10] = "-platform";
    QByteArray m_platform;
    std::vector<char*> m_argv;  // ends with a null pointer, as main()'s does
    int m_argc = 0;
};

} // namespace lumora
