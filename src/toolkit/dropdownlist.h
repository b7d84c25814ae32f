#pragma once

#include <QComboBox>

namespace lumora {

// The drop-down list of the layouts: a list to pick from, nothing typed.
//
// Its list shows the fewest whole rows that fill at least kMinDroppedHeight
// pixels (all rows when there are fewer). The program's control style
// (ApplyVisualStyle) drops it down below the control; where the screen's
// bottom edge leaves no room for it, the list opens above the control
// instead, or, when it fits neither way, on the roomier side, cut at the
// screen's edge.
//
// `selectionMade` is raised each time the user confirms an entry in the
// dropped list, with Enter or a click, the entry already selected included.
// A wheel turn or a key on the closed list may move the selection but raises
// nothing, and neither does a selection written by the program.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kMinDroppedHeight = 160;

    explicit DropDownList(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void selectionMade();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_closedListInput = false;
};

} // namespace lumora
