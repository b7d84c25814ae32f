#pragma once

class QLineEdit;

namespace lumora {

// Gives an edit box the date input mode: typing is free, and each time the box
// loses the keyboard focus its text is rewritten by normaliseDateInput (shown
// as a date, or emptied). Opening the box's own context menu keeps the text.
void setDateInputMode(QLineEdit* box);

} // namespace lumora
