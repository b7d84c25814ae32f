#pragma once

class QCoreApplication;

namespace lumora {

// Qt's own texts (edit menus, dialog buttons) in Chinese. Call once, after the
// application object exists.
void UseChineseTexts(QCoreApplication& app);

// The default GUI font: the Song face at 9 points. The Windows faces that
// the layouts name (宋体, 黑体, 微软雅黑) resolve straight to installed faces
// with the metrics the layouts were drawn for, which also spares Qt a search
// through every installed font for each of them.
void UseDefaultGuiFont();

} // namespace lumora
