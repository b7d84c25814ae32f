#pragma once

class QRect;
class QWidget;

namespace lumora {

// Moves a list into the place of the list it stands in for: top, width,
// height, then left.
void takeListPlace(QWidget* list, const QRect& place);

} // namespace lumora
