/*
 * Records each message box in `shown`, then runs `onShow` while the box counts as open; a question
 * takes the next scripted answer, or Yes when none remain.
 */
#include "fakeservices.h"

namespace lumora::test {

void FakeMessageBoxes::ShowNotice(QWidget* owner, const QString& text)
{
    shown.append({Shown::Notice, owner, text, QStringLiteral("提示")});
    if (onShow)
        onShow();
}

bool FakeMessageBoxes::AskYesNo(const QWidget* screenOf, const QString& text, const QString& title)
{
    shown.append({Shown::Question, nullptr, text, title, screenOf});
    if (onShow)
        onShow();
    return answers.isEmpty() ? true : answers.takeFirst();
}

} // namespace lumora::test
