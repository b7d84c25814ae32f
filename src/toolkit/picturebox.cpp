/*
 * StretchedPicture holds the source image and a copy scaled to the target's device pixels.
 * PictureBox fills its background and then has that copy drawn over its whole rectangle. Setting a
 * picture clears the cached copy and schedules a repaint.
 */
#include "picturebox.h"

#include <QPainter>

namespace lumora {

void StretchedPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    // Clearing the copy forces the next draw to scale the new picture.
    m_scaled = {};
}

void StretchedPicture::draw(QPainter& painter, const QRect& target)
{
    if (m_picture.isNull() || target.isEmpty())
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    // A 100×50 target at ratio 1.5 needs a 150×75 copy; giving the copy that ratio makes it cover
    // 100×50 logical pixels.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    if (m_scaled.size() != pixels) {
        m_scaled = m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter.drawImage(target.topLeft(), m_scaled);
}

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture.setPicture(picture);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill comes first, so transparent pixels show the window colour.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    m_picture.draw(painter, rect());
}

} // namespace lumora
