#pragma once

class QWidget;

namespace lumora {

// Lets the user drag a window by pressing the left mouse button anywhere on
// its background or on one of its picture boxes; a press on any other control
// (labels, check boxes, ...) stays with that control and moves nothing.
void enableDragAnywhere(QWidget* window);

} // namespace lumora
