#pragma once

#include "desktop/services.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace lumora::test {

// Records every address handed to the browser.
class FakeUrlOpener final : public UrlOpener
{
public:
    void OpenUrl(const QString& text) override { opened.append(text); }
    QStringList opened;
};

class FakeClipboard final : public Clipboard
{
public:
    void SetClipboardText(const QString& text) override { texts.append(text); }
    QStringList texts;
};

// Records what was shown and gives the next scripted answer to questions
// (Yes when nothing is scripted). `onShow` runs while a box is "open", so a
// test can act in the middle of a handler, as the user could with a real box.
class FakeMessageBoxes final : public MessageBoxes
{
public:
    struct Shown
    {
        enum Kind { Notice, Question } kind;
        QPointer<QWidget> owner;
        QString text;
        QString title;
        const QWidget* screenOf = nullptr; // a question opens on this window's screen
    };

    void ShowNotice(QWidget* owner, const QString& text) override;
    bool AskYesNo(const QWidget* screenOf, const QString& text, const QString& title) override;

    QList<Shown> shown;
    QList<bool> answers;
    std::function<void()> onShow;
};

class FakeProgramEnd final : public ProgramEnd
{
public:
    void EndProgram(int exitCode) override { exitCodes.append(exitCode); }
    QList<int> exitCodes;
};

// Records every address asked for and gives the scripted reply (nothing,
// as when no server answers, unless a test sets one). `onGet` runs while the
// request is "on the wire".
class FakeHttpClient final : public HttpClient
{
public:
    std::optional<QByteArray> HttpGetBytes(const QByteArray& address) override
    {
        addresses.append(address);
        if (onGet)
            onGet();
        return reply;
    }
    QList<QByteArray> addresses;
    std::optional<QByteArray> reply;
    std::function<void()> onGet;
};

// All fakes together, and the Services that hands them out.
struct FakeServices
{
    FakeUrlOpener urlOpener;
    FakeClipboard clipboard;
    FakeMessageBoxes messageBoxes;
    FakeProgramEnd programEnd;
    FakeHttpClient http;

    Services services() { return Services{urlOpener, clipboard, messageBoxes, programEnd, http}; }
};

} // namespace lumora::test
