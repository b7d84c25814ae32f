#pragma once

#include "toolkit/picturebox.h"

#include <QWidget>

#include <memory>

namespace Ui {
class OddsWindow;
}

namespace lumora {

// The odds of the in-room gift game Tindra: a borderless window with a
// background picture, eight small pictures, the odds and the circled numbers,
// all fixed. It can be dragged by its background and its pictures, kept on
// top on request, and closed from the pressable top right corner, which also
// tells the main window through closePressed().
class OddsWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 405;
    static constexpr int kHeight = 485;

    // Builds the window hidden from its layout, decodes its pictures and runs
    // its created handler to the end; the caller places and shows it.
    explicit OddsWindow(QWidget* parent = nullptr);
    ~OddsWindow() override;

    Ui::OddsWindow& ui() { return *m_ui; }
    const QImage& BackgroundPicture() const { return m_background.picture(); }

signals:
    // The close area was pressed; the window is already on its way out.
    void closePressed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnOddsWindowCreated();
    void OnOddsTopmostToggled();
    void OnOddsClosePressed();

    std::unique_ptr<Ui::OddsWindow> m_ui;
    StretchedPicture m_background;
};

} // namespace lumora
