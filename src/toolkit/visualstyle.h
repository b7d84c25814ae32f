#pragma once

namespace lumora {

// Switches on the program's control style: gradient faces and hot tracking
// for buttons, check boxes, radio boxes, group boxes, edit boxes and combo
// boxes, for every window that exists and every later one. Scheme 1 is the
// only scheme; once it is on, calling it again changes nothing.
void ApplyVisualStyle(int scheme);

} // namespace lumora
