#pragma once
// A picture box: a pixel canvas whose drawing persists (the image), with an optional assigned
// picture. Printing commands draw a page on a hidden one; the print window previews on one.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace dunmor {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, const QColor& back = Qt::white);

    // The persistent drawing, always the size of the box; paint on it, then update().
    QImage& Image();
    // The assigned picture (null when none).
    const QImage& Picture() const { return picture_; }
    // Assigns a picture: the box takes its size and shows it.
    void SetPicture(const QImage& picture);
    // Clears to the empty picture; the drawing is cleared to the background, the size kept.
    void ClearPicture();
    // Clears the drawing back to the assigned picture (or the background).
    void Cls();
    // The drawing becomes the assigned picture, so later drawing cannot change it.
    void FreezeImage() { picture_ = Image().copy(); }
    // Sets the size in pixels, hidden or not.
    void SetSize(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Fill();

    QColor back_;
    QImage image_;
    QImage picture_;
};

}  // namespace dunmor
