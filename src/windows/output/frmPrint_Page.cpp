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

std::vector<PagePlaced> DrawPage(PictureBox& picture, const std::vector<PageOp>& ops)
{
    QImage& image = picture.Image();
    std::vector<PagePlaced> placed =
        PlacePage(ops, [](const PageFont& f) { return QFontMetrics(PageQFont(f)).lineSpacing(); });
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
        const int tab = std::max(1, kPageTabChars * fm.averageCharWidth());
        int x = item.x;
        const QString text = QString::fromStdString(item.text);
        const QStringList pieces = text.split('\t');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) x = (x / tab + 1) * tab;  // the next stop from the left edge
            p.drawText(x, item.y + fm.ascent(), pieces[i]);
            x += fm.horizontalAdvance(pieces[i]);
        }
    }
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
