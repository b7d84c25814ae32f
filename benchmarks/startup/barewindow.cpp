// The smallest Qt Widgets program that shows a window of the main window's
// size: what the program's start-up and memory are measured against.
// With --text the window also shows one line of Chinese text, which is the
// share of start-up and memory that drawing CJK text costs any Qt program.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(418, 341);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel(QStringLiteral("直播房间号：请选择以下帐号"), &window);
    window.show();
    return app.exec();
}
