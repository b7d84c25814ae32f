#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace lumora {

// Opens an address with the desktop's default handler (the browser).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Hands the text over unchanged and does not wait; nothing is reported.
    virtual void OpenUrl(const QString& text) = 0;
};

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's content with the text, as plain text.
    virtual void SetClipboardText(const QString& text) = 0;
};

// Every notice and question of the program goes through here.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Information notice titled "提示" with one OK button, modal to its owner
    // window only. Returns when the user has closed it.
    virtual void ShowNotice(QWidget* owner, const QString& text) = 0;
    // Question with Yes (the default) and No, without owner and modal to the
    // whole program, centred on the screen that the window `screenOf` lies
    // on (not the one under the pointer). True for Yes.
    virtual bool AskYesNo(const QWidget* screenOf, const QString& text, const QString& title) = 0;
};

// Ends the process; nothing of the program runs after it.
class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    virtual void EndProgram(int exitCode) = 0;
};

// One blocking HTTP GET.
class HttpClient
{
public:
    virtual ~HttpClient() = default;
    // The reply body whatever the status, or as much of it as was read before
    // the transfer failed; nothing when no byte of a body came (or the
    // address is empty, which sends no request).
    virtual std::optional<QByteArray> HttpGetBytes(const QByteArray& address) = 0;
};

// The services a window uses. They outlive every window that holds them.
struct Services
{
    UrlOpener& urlOpener;
    Clipboard& clipboard;
    MessageBoxes& messageBoxes;
    ProgramEnd& programEnd;
    HttpClient& http;
};

} // namespace lumora
