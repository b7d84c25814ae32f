#include "oddswindow.h"

#include "ui_oddswindow.h"

#include "toolkit/controlevents.h"
#include "toolkit/controls.h"
#include "toolkit/pictures.h"
#include "toolkit/visualstyle.h"
#include "toolkit/windowdrag.h"
#include "toolkit/windowgeometry.h"

#include <QFile>
#include <QPainter>

// The pictures are compiled into this static library; make sure the linker
// keeps them. (Q_INIT_RESOURCE works only outside a namespace.)
static void initOddsPictures()
{
    Q_INIT_RESOURCE(odds);
}

namespace lumora {

namespace {

const QString kBackgroundPicture = QStringLiteral("background.jpg");

// A picture file as compiled in; empty when there is no such file.
QByteArray compiledInPicture(const QString& name)
{
    QFile file(QStringLiteral(":/odds/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

OddsWindow::OddsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui::OddsWindow>())
{
    initOddsPictures();
    m_ui->setupUi(this);
    applyLayoutProperties(this);
    setFixedFrame(this, true);
    setOuterSize(this, {kWidth, kHeight});
    enableDragAnywhere(this);
    // Each picture box names its picture in the layout.
    for (PictureBox* box : findChildren<PictureBox*>())
        box->setPicture(decodePng(compiledInPicture(box->property("picture").toString())));

    connect(m_ui->OddsTopmostCheck, &QCheckBox::clicked, this, [this] { OnOddsTopmostToggled(); });
    bindLeftButtonDown(m_ui->OddsCloseLabel, [this] { OnOddsClosePressed(); });
    OnOddsWindowCreated();
}

OddsWindow::~OddsWindow() = default;

void OddsWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_background.draw(painter, rect());
}

void OddsWindow::OnOddsWindowCreated()
{
    ApplyVisualStyle(1);
    m_background.setPicture(decodeJpeg(compiledInPicture(kBackgroundPicture)));
    update();
}

void OddsWindow::OnOddsTopmostToggled()
{
    setAlwaysOnTop(this, m_ui->OddsTopmostCheck->isChecked());
}

void OddsWindow::OnOddsClosePressed()
{
    deleteLater(); // goes once this press has been handled
    emit closePressed();
}

} // namespace lumora
