#pragma once

class QCoreApplication;

namespace lumora {

// Qt's own texts (edit menus, dialog buttons) in Chinese. Call once, after the
// application object exists.
void UseChineseTexts(QCoreApplication& app);

// The default GUI font: 9 points, in a face that has the Chinese characters.
void UseDefaultGuiFont();

} // namespace lumora
