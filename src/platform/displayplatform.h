#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace lumora {

// On a Wayland session the program runs through XWayland (Qt's xcb
// platform), where it can place its windows and keep them on top; a platform
// that the user chose (QT_QPA_PLATFORM, or -platform on the command line) is
// left alone, and so is a Wayland session without XWayland (no DISPLAY).

// The platform plugin to ask Qt for, or an empty text for Qt's own choice.
// `arguments` is the command line, the program's name first.
QString displayPlatformFor(const QStringList& arguments, const QProcessEnvironment& environment);

// Asks Qt for that platform while the QApplication is constructed: create it
// before the application and call Made() right after. The choice stays this
// process's own, so that a program started later (the browser) makes its own.
class DisplayPlatformChoice
{
public:
    DisplayPlatformChoice(int argc, const char* const* argv);
    DisplayPlatformChoice(const DisplayPlatformChoice&) = delete;
    DisplayPlatformChoice& operator=(const DisplayPlatformChoice&) = delete;

    void Made();

private:
    bool m_chosen = false;
};

} // namespace lumora
