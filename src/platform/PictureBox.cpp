/*
 * Keeps a pixel canvas the size of the widget, redrawn from the assigned picture over the
 * background colour whenever it is cleared or resized. Image() rebuilds the canvas lazily on a
 * size change, Fill() repaints it and schedules a screen update, and paintEvent copies it to the
 * screen.
 */
#include "platform/PictureBox.h"

#include <QPainter>

namespace dunmor {

PictureBox::PictureBox(QWidget* parent, const QColor& back) : QWidget(parent), back_(back) {}

QImage& PictureBox::Image()
{
    // The drawing follows the box's size; a new size starts from a cleared canvas.
    QSize size = this->size().expandedTo(QSize(1, 1));
    // The canvas is rebuilt only when the size changes, so drawing made on it survives repeated
    // calls.
    if (image_.size() != size) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(back_);
        if (!picture_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, picture_);
        }
        image_ = grown;
    }
    return image_;
}

void PictureBox::SetPicture(const QImage& picture)
{
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    if (!picture_.isNull()) resize(picture_.size());
    // Emptying the canvas makes Image() rebuild it at the new size even when that equals the old
    // one.
    image_ = QImage();
    Fill();
}

void PictureBox::ClearPicture()
{
    picture_ = QImage();
    Fill();
}

void PictureBox::Cls() { Fill(); }

void PictureBox::SetSize(int width, int height)
{
    resize(width, height);
    Image();
}

void PictureBox::Fill()
{
    QImage& img = Image();
    img.fill(back_);
    if (!picture_.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, picture_);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Image());
}

}  // namespace dunmor
