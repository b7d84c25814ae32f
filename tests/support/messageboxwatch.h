#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace lumora::test {

// Runs `act` on the next message box as soon as it is open, inside its own
// modal loop; `act` must close it.
inline void whenMessageBoxOpens(std::function<void(QMessageBox*)> act)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            act(box);
        }
    });
    timer->start(10);
}

} // namespace lumora::test
