#pragma once

class QCoreApplication;

namespace lumora {

// Qt's own texts (edit menus, dialog buttons) in Chinese. Call once, after the
// application object exists.
void UseChineseTexts(QCoreApplication& app);

// The default GUI font: 9 points, in a face that has the Chinese characters.
// The Windows faces that the layouts name resolve straight to that face, which
// spares Qt a search through every installed font for each of them.
void UseDefaultGuiFont();

} // namespace lumora
