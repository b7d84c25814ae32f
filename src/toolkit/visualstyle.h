#pragma once

namespace lumora {

// Call before the application object is made. The program's windows, notices
// and tips keep the layouts' look on every desktop: Qt reads no desktop
// settings (the fonts, colours and style sheets of KDE, GNOME or qt6ct), and
// the control style draws its frames, scroll bars and icons at their sizes for
// 96 dpi, the resolution the layouts were drawn for. A platform theme named
// in QT_QPA_PLATFORMTHEME still loads and may still offer colours and fonts;
// UseLayoutLook and ApplyVisualStyle put the layouts' own in their place.
// Qt's high-dpi scaling, where it is on, still scales every window evenly.
void DeclineDesktopLook();

// Call once the application object exists: the layouts' colours for every
// window, notice, dropped list and tip, not the desktop's (nor the dark ones
// that Qt's style picks on a dark desktop). A declined platform theme may
// hand over no double-click interval (qt6ct hands over 0); Qt's usual one then
// holds, so that a double click still counts.
void UseLayoutLook();

// Switches on the program's control style: gradient faces and hot tracking
// for buttons, check boxes, radio boxes, group boxes, edit boxes and combo
// boxes, for every window that exists and every later one, in place of any
// style the desktop chose (QT_STYLE_OVERRIDE, a platform theme's). Scheme 1 is
// the only scheme; once it is on, calling it again changes nothing.
void ApplyVisualStyle(int scheme);

} // namespace lumora
