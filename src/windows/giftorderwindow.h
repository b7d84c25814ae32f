#pragma once

#include <QSize>
#include <QWidget>

#include <memory>

namespace Ui {
class GiftOrderWindow;
}

namespace lumora {

// The gift-order form. It has no behaviour of its own: its controls work as
// ordinary controls, and whatever the user enters is gone when it closes.
// Esc closes it.
class GiftOrderWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kOuterSize{1160, 585};

    // Builds the window hidden, from its layout, and runs its created handler
    // to the end; LoadWindow shows it.
    explicit GiftOrderWindow(QWidget* parent = nullptr);
    ~GiftOrderWindow() override;

    Ui::GiftOrderWindow& ui() { return *m_ui; }

private:
    void OnGiftWindowCreated();

    std::unique_ptr<Ui::GiftOrderWindow> m_ui;
};

} // namespace lumora
