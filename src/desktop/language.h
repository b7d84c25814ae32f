#pragma once

class QCoreApplication;

namespace lumora {

// Qt's own texts (edit menus, dialog buttons) in Chinese. Call once, after the
// application object exists.
void UseChineseTexts(QCoreApplication& app);

// The default GUI font: the Song face at 9 points, a character height of 12
// pixels on every screen. The Windows faces that
// the layouts name (宋体, 黑体, 微软雅黑) resolve straight to installed faces
// with the metrics the layouts were drawn for, which also spares Qt a search
// through every installed font for each of them. When one of those faces is
// not installed, one line on stderr names it, its Debian package and the face
// drawn in its place.
void UseDefaultGuiFont();

} // namespace lumora
