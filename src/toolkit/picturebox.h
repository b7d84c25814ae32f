#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

namespace lumora {

// A picture drawn stretched over a rectangle, its aspect ratio ignored, with
// smooth filtering. The scaled copy is kept until the target size changes.
// A null picture draws nothing.
class StretchedPicture
{
public:
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    void draw(QPainter& painter, const QRect& target);

private:
    QImage m_picture;
    QImage m_scaled;
};

// The toolkit's picture box without a border: it fills itself with its
// background colour (the palette's window colour) and draws its picture
// stretched over it, so transparent pixels show that colour and the box is
// an opaque square. Mouse presses go on to the window.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture.picture(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StretchedPicture m_picture;
};

} // namespace lumora
