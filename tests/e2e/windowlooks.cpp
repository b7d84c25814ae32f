// What a user sees of the program on the current X display and desktop.
//
//   lumora-window-looks grab <folder>
//     Sets the program up as it sets itself up at start, prints the
//     double-click interval it then has ("double-click interval <ms>"), shows
//     each of its windows, a notice, the update prompt, a dropped list and
//     the balloon tip as a user first meets them, and writes what the X server
//     shows of each into <folder>/<name>.png. Exit code 0 when every picture
//     was taken.
//   lumora-window-looks desktop
//     Prints what the desktop hands to an ordinary Qt program (one that does
//     not decline it): palette, font, style and font resolution.
//
// tst_desktoplook runs it under several desktop settings and compares.
#include "app/mainwindow.h"
#include "app/systemservices.h"
#include "desktop/messageboxes.h"
#include "release/releasecheck.h"
#include "support/fakeservices.h"
#include "support/shownmainwindow.h"
#include "ui_mainwindow.h"
#include "windows/gameassistwindow.h"
#include "windows/giftorderwindow.h"
#include "windows/oddswindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace lumora;

namespace {

class Pictures
{
public:
    explicit Pictures(const QString& folder)
        : m_folder(folder)
    {
    }

    // Waits until the window is on the screen at its size and drawn, and
    // writes what the X server shows of it: its client area, without the
    // window manager's frame.
    bool take(QWidget* window, const QString& name)
    {
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "%s: not shown\n", qPrintable(name));
            return false;
        }
        // No window manager places a tip or a popup: Qt puts it where it lies,
        // over everything. A tip's window cannot be read on its own, the screen
        // where it lies can.
        const bool placedByQt = window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup;
        // A framed window gets its outer size once the window manager has
        // told the frame.
        const bool framed = !placedByQt && !window->windowFlags().testFlag(Qt::FramelessWindowHint);
        if (framed && !QTest::qWaitFor([window] { return !window->windowHandle()->frameMargins().isNull(); })) {
            std::fprintf(stderr, "%s: no frame\n", qPrintable(name));
            return false;
        }
        QScreen* screen = window->screen();
        const auto readBack = [&] {
            const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
            return (placedByQt ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                               : screen->grabWindow(window->winId()))
                .toImage();
        };
        // The window manager may still be resizing it; what is drawn before
        // the X server has the size is cut off.
        const bool atItsSize =
            QTest::qWaitFor([&] { return readBack().deviceIndependentSize().toSize() == window->size(); });
        if (!atItsSize) {
            std::fprintf(stderr, "%s: not at its size\n", qPrintable(name));
            return false;
        }
        window->repaint(); // drawn and handed to the X server before it is read back
        const QImage image = readBack();
        if (image.isNull() || !image.save(QDir(m_folder).filePath(name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "%s: not written\n", qPrintable(name));
            return false;
        }
        return true;
    }

    // Runs `open`, which shows a modal box and returns once it is closed;
    // meanwhile takes the box's picture and closes it with its last button.
    bool takeModalBox(const std::function<void()>& open, const QString& name)
    {
        bool taken = false;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            if (!QTest::qWaitFor([&box] {
                    box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return box && box->isVisible();
                }))
                return;
            seen = true;
            taken = take(box, name);
            if (!box->buttons().isEmpty())
                box->buttons().last()->click();
        });
        open();
        if (!seen)
            std::fprintf(stderr, "%s: no box opened\n", qPrintable(name));
        return taken;
    }

private:
    QString m_folder;
};

// The services of the program, with the real message boxes; the release
// server answers with the running release, so that no prompt comes by itself.
struct GrabServices
{
    test::FakeServices fakes;
    SystemMessageBoxes messageBoxes;

    GrabServices() { fakes.http.reply = QByteArrayLiteral("V1.55"); }
    Services services() { return {fakes.urlOpener, fakes.clipboard, messageBoxes, fakes.programEnd, fakes.http}; }
};

bool showAndTake(Pictures& pictures, QWidget& window, const QString& name)
{
    window.show();
    const bool taken = pictures.take(&window, name);
    window.close();
    return taken;
}

int grab(int argc, char** argv, const QString& folder)
{
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication(app);
    std::printf("double-click interval %d\n", QGuiApplication::styleHints()->mouseDoubleClickInterval());
    std::fflush(stdout);
    // The pointer rests away from every window: no control is hot.
    QCursor::setPos(app.primaryScreen()->geometry().bottomRight());

    Pictures pictures(folder);
    GrabServices services;
    bool ok = true;
    {
        MainWindow window(test::testSettings(), services.services());
        window.show();
        window.activateWindow();
        Ui::MainWindow& ui = window.ui();
        ok &= pictures.take(&window, QStringLiteral("main-window"));

        // The balloon tip, where the pointer rests on the room-number box.
        const QPoint tipAt = ui.RoomNumberCheck->rect().center();
        QHelpEvent tip(QEvent::ToolTip, tipAt, ui.RoomNumberCheck->mapToGlobal(tipAt));
        QApplication::sendEvent(ui.RoomNumberCheck, &tip);
        QWidget* tipLabel = nullptr;
        const bool tipShown = QTest::qWaitFor([&tipLabel] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->inherits("QTipLabel") && widget->isVisible())
                    tipLabel = widget;
            return tipLabel != nullptr;
        });
        ok &= tipShown && pictures.take(tipLabel, QStringLiteral("balloon-tip"));
        if (tipLabel)
            tipLabel->hide();

        // A dropped list.
        QTest::mouseClick(ui.RoomListPrimary, Qt::LeftButton);
        ok &= pictures.take(ui.RoomListPrimary->view()->window(), QStringLiteral("dropped-list"));
        ui.RoomListPrimary->hidePopup();

        // A notice and the update prompt.
        ok &= pictures.takeModalBox([&ui] { QTest::mouseClick(ui.SupportLabel, Qt::LeftButton); },
                                    QStringLiteral("notice"));
        ok &= pictures.takeModalBox(
            [&services, &window] {
                const QString published = QStringLiteral("V1.56");
                services.messageBoxes.AskYesNo(&window, ReleaseCheck::kUpdatePromptText + published,
                                               ReleaseCheck::kUpdatePromptTitle + published);
            },
            QStringLiteral("update-prompt"));

        // The notes area, with its scroll bars.
        QTest::mouseClick(ui.ShowNotesCheck, Qt::LeftButton);
        ok &= pictures.take(&window, QStringLiteral("main-window-notes"));
        window.hide();
    }
    {
        GameAssistWindow window(test::testSettings(), services.services());
        ok &= showAndTake(pictures, window, QStringLiteral("game-assist-window"));
    }
    {
        OddsWindow window;
        ok &= showAndTake(pictures, window, QStringLiteral("odds-window"));
    }
    {
        GiftOrderWindow window;
        ok &= showAndTake(pictures, window, QStringLiteral("gift-order-window"));
    }
    return ok ? 0 : 1;
}

int describeDesktop(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QPalette palette = QApplication::palette();
    std::printf("window %s\nwindow text %s\nbutton text %s\nfont %s\nstyle %s\ndpi %g\n",
                qPrintable(palette.color(QPalette::Window).name()), qPrintable(palette.color(QPalette::WindowText).name()),
                qPrintable(palette.color(QPalette::ButtonText).name()), qPrintable(QApplication::font().toString()),
                qPrintable(QApplication::style()->name()), app.primaryScreen()->logicalDotsPerInchY());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "grab") == 0)
        return grab(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && std::strcmp(argv[1], "desktop") == 0)
        return describeDesktop(argc, argv);
    std::fprintf(stderr, "usage: %s grab <folder> | desktop\n", argv[0]);
    return 2;
}
