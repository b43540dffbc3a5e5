// Page images for the print window: the report steps drawn on a picture box.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "windows/output/frmPrint.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

namespace dunmor {

namespace {

QFont PageQFont(const PageFont& f)
{
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    // Points at the screen's logical resolution, the picture's pixel scale.
    const double dpi = 1440.0 / TwipsPerPixelY();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * dpi / 72.0))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

}  // namespace

PageMeasure PictureMeasure()
{
    PageMeasure m;
    m.lineHeight = [](const PageFont& f) { return QFontMetrics(PageQFont(f)).lineSpacing(); };
    m.textWidth = [](const PageFont& f, const std::string& text) {
        return QFontMetricsF(PageQFont(f)).horizontalAdvance(QString::fromStdString(text));
    };
    m.charWidth = [](const PageFont& f) { return double(QFontMetrics(PageQFont(f)).averageCharWidth()); };
    return m;
}

std::vector<PagePlaced> DrawPage(PictureBox& picture, const std::vector<PageOp>& ops)
{
    QImage& image = picture.Image();
    std::vector<PagePlaced> placed = PlacePage(ops, PictureMeasure());
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PagePlaced& item : placed) {
        if (item.isRule) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(item.x, item.y, item.x2, item.y);
            continue;
        }
        const QFont font = PageQFont(item.font);
        const QFontMetrics fm(font);
        p.setFont(font);
        p.setPen(Qt::black);
        // Each piece's y is the top of its line; adding the font's ascent turns it into the
        // baseline that drawText expects.
        for (const PagePiece& piece : item.pieces)
            p.drawText(QPointF(piece.x, item.y + fm.ascent()), QString::fromStdString(piece.text));
    }
    // Ending the painter finishes drawing into the image before the picture box is asked to
    // repaint.
    p.end();
    picture.update();
    return placed;
}

void SizePagePicture(PictureBox& picture, int paperWidthTwips, int paperHeightTwips)
{
    picture.SetSize(TwipsToPixelsX(0.8 * paperWidthTwips), TwipsToPixelsY(0.8 * paperHeightTwips));
    picture.ClearPicture();
}

}  // namespace dunmor
