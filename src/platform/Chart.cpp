#include "platform/Chart.h"

#include <QClipboard>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/Twips.h"

namespace dunmor {

namespace {

constexpr int kMaxSets = 64;
constexpr int kMaxPoints = 10000;

const QColor kBackground(0, 0, 0);
const QColor kAxisColour(170, 170, 170);
const QColor kTextColour(220, 220, 220);
const QColor kGridColour(80, 80, 80);

// One tick of the value axis: where it lies (in the axis's own measure) and its text.
struct Tick {
    double at;
    QString text;
};

// The smallest of 1, 2, 5 times a power of ten that is at least raw.
double NiceStep(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw)) return 1;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    }
    return 10 * power;
}

QString NumberText(double v, int decimals)
{
    if (std::fabs(v) < 1e-12) v = 0;
    return QString::number(v, 'f', decimals);
}

int Buttons(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

// A whole number written as a label (blanks around it allowed).
bool WholeNumber(const QString& text, long long& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    sets_.resize(numSets_ + 1);
    for (Set& s : sets_) s.values.assign(numPoints_ + 1, 0.0f);
    labels_.resize(numPoints_ + 1);
}

void Chart::setNumSets(int n)
{
    numSets_ = std::clamp(n, 1, kMaxSets);
    sets_.resize(numSets_ + 1);
    for (Set& s : sets_) s.values.resize(numPoints_ + 1, 0.0f);
}

void Chart::setNumPoints(int n)
{
    numPoints_ = std::clamp(n, 1, kMaxPoints);
    for (Set& s : sets_) s.values.resize(numPoints_ + 1, 0.0f);
    labels_.resize(numPoints_ + 1);
}

Chart::Set* Chart::CurrentSet()
{
    return thisSet_ >= 1 && thisSet_ <= numSets_ ? &sets_[thisSet_] : nullptr;
}

const Chart::Set* Chart::CurrentSet() const
{
    return thisSet_ >= 1 && thisSet_ <= numSets_ ? &sets_[thisSet_] : nullptr;
}

float Chart::GraphData() const
{
    const Set* s = CurrentSet();
    return s && PointInRange() ? s->values[thisPoint_] : 0.0f;
}

void Chart::setGraphData(float value)
{
    Set* s = CurrentSet();
    if (s && PointInRange()) s->values[thisPoint_] = value;
}

QString Chart::LabelText() const { return PointInRange() ? labels_[thisPoint_].text : QString(); }

void Chart::setLabelText(const QString& text)
{
    if (PointInRange()) labels_[thisPoint_] = Label{text, true};
}

int Chart::ColorData() const { return CurrentSet() ? CurrentSet()->colour : 0; }
void Chart::setColorData(int colour)
{
    if (Set* s = CurrentSet()) s->colour = colour;
}
int Chart::prop41() const { return CurrentSet() ? CurrentSet()->prop41 : 0; }
void Chart::setProp41(int value)
{
    if (Set* s = CurrentSet()) s->prop41 = value;
}
int Chart::prop33() const { return CurrentSet() ? CurrentSet()->prop33 : 0; }
void Chart::setProp33(int value)
{
    if (Set* s = CurrentSet()) s->prop33 = value;
}
int Chart::prop34() const { return CurrentSet() ? CurrentSet()->prop34 : 0; }
void Chart::setProp34(int value)
{
    if (Set* s = CurrentSet()) s->prop34 = value;
}

void Chart::setYAxisMax(double value)
{
    yMax_ = value;
    yRangeWritten_ = true;
}

void Chart::setYAxisMin(double value)
{
    yMin_ = value;
    yRangeWritten_ = true;
}

void Chart::setDrawMode(int mode)
{
    drawMode_ = mode;
    if (mode == 2) {
        Draw();
    } else if (mode == 4) {
        if (!drawn_) Draw();
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture_);
    }
}

void Chart::setToolTipText(const QString& text)
{
    if (text == toolTip()) return;
    setToolTip(text);
    // A tool tip already showing follows the read-out as the pointer moves.
    if (QToolTip::isVisible() && underMouse()) {
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), text, this);
    }
}

Chart::PlotArea Chart::DefaultPlotArea(double width, double height)
{
    PlotArea a;
    a.left = (width - 7575) * 0.075 + 1155;
    a.right = width - 610 - (width - 7575) * 0.08;
    a.top = (height - 4390) * 0.098 + 570;
    a.bottom = height - 760 - (height - 4390) * 0.05;
    return a;
}

Chart::PlotArea Chart::PlotAreaTwips() const
{
    double w = WidthTwips(), h = HeightTwips();
    return plotAreaRule_ ? plotAreaRule_(*this, w, h) : DefaultPlotArea(w, h);
}

double Chart::WidthTwips() const { return PixelsToTwipsX(width()); }
double Chart::HeightTwips() const { return PixelsToTwipsY(height()); }

QColor Chart::PaletteColor(int colour)
{
    // The usual 16 colours, the dark ones lifted a little so that they read on black.
    static const QColor kPalette[16] = {
        QColor(0, 0, 0),       QColor(40, 60, 200),   QColor(0, 150, 0),     QColor(0, 170, 170),
        QColor(190, 30, 30),   QColor(170, 0, 170),   QColor(200, 130, 40),  QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(100, 140, 255), QColor(80, 255, 80),   QColor(90, 255, 255),
        QColor(255, 90, 90),   QColor(255, 100, 255), QColor(255, 255, 80),  QColor(255, 255, 255)};
    return kPalette[((colour % 16) + 16) % 16];
}

void Chart::Draw()
{
    const int wpx = std::max(1, width());
    const int hpx = std::max(1, height());
    QImage image(wpx, hpx, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);

    // Plot area in pixels.
    const PlotArea area = PlotAreaTwips();
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const double L = area.left / tx;
    const double R = std::max(area.right / tx, L + 1);
    const double T = area.top / ty;
    const double B = std::max(area.bottom / ty, T + 1);
    const int n = numPoints_;
    const bool bars = IsBarChart();
    const bool prob = prop6_ == 1;
    const bool logAxis = !prob && yAxisStyle_ == 7;

    QFont font = p.font();
    font.setPointSizeF(8);
    QFont titleFont = font;
    titleFont.setPointSizeF(9);
    titleFont.setBold(true);
    QFont axisFont = font;
    axisFont.setPointSizeF(8.5);
    const QFontMetricsF fm(font, &image);
    const double fh = fm.height();

    // The value axis: the measure in which it is linear and its range there.
    double lo = 0, hi = 100;
    if (logAxis) {
        lo = -2;
        hi = 2;
    } else if (!prob) {
        if (yRangeWritten_) {
            lo = yMin_;
            hi = yMax_;
        } else {
            double dmin = 0, dmax = 0;
            for (int s = 1; s <= numSets_; ++s)
                for (int i = 1; i <= n; ++i) {
                    double v = sets_[s].values[i];
                    if (!std::isfinite(v)) continue;
                    dmin = std::min(dmin, v);
                    dmax = std::max(dmax, v);
                }
            if (dmax <= dmin) dmax = dmin + 10;
            double step = NiceStep((dmax - dmin) / 5);
            lo = std::floor(dmin / step * (1 - 1e-9)) * step;
            hi = std::ceil(dmax / step * (1 - 1e-9)) * step;
        }
        if (!std::isfinite(lo)) lo = 0;
        if (!std::isfinite(hi) || hi <= lo) hi = lo + 1;
    }
    auto measure = [&](double v) { return logAxis ? std::log10(std::max(v, 1e-12)) : v; };
    auto yPix = [&](double v) {
        double y = B - (measure(v) - lo) / (hi - lo) * (B - T);
        return std::clamp(y, T - 2000.0, B + 2000.0);
    };
    auto yPixOfMeasure = [&](double m) { return B - (m - lo) / (hi - lo) * (B - T); };
    const double slot = (R - L) / n;
    auto xPix = [&](int point) {
        if (bars) return L + slot * (point - 0.5);
        return n > 1 ? L + (R - L) * (point - 1) / (n - 1) : L;
    };

    // Ticks of the value axis, in the axis's measure.
    std::vector<Tick> ticks;
    std::vector<double> minorLines;
    if (logAxis) {
        static const char* kDecades[] = {"0.01", "0.1", "1", "10", "100"};
        for (int d = -2; d <= 2; ++d) {
            ticks.push_back({double(d), kDecades[d + 2]});
            if (d < 2)
                for (int k : {2, 5}) minorLines.push_back(d + std::log10(double(k)));
        }
    } else if (prob) {
        static const double kPercents[] = {50, 0.1, 99.9, 10, 90, 1, 99,  5,   95,   30, 70,
                                           20, 80,  2,    98, 40, 60, 0.5, 99.5, 0.2, 99.8};
        std::vector<double> placed;
        for (double pct : kPercents) {
            double at = probScale_ ? probScale_(pct) : pct;
            if (!std::isfinite(at)) continue;
            double y = yPixOfMeasure(at);
            if (y < T - 1 || y > B + 1) continue;
            bool clear = std::all_of(placed.begin(), placed.end(),
                                     [&](double q) { return std::fabs(q - y) >= fm.capHeight() + 3; });
            if (!clear) continue;
            placed.push_back(y);
            ticks.push_back({at, QString::number(pct)});
        }
    } else {
        int room = std::max(2, int((B - T) / (fh * 1.8)));
        double step = NiceStep((hi - lo) / std::min(room, 10));
        int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
        for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + step * 1e-9; v += step)
            ticks.push_back({v, NumberText(v, decimals)});
    }

    // Which points carry a label: every LabelEvery-th from the first, spaced further apart
    // (doubling) when the labels would run into each other.
    int every = std::max(1, labelEvery_);
    double widest = 0;
    for (int i = 1; i <= n; i += every) widest = std::max(widest, fm.horizontalAdvance(labels_[i].text));
    widest = std::max(widest, fm.horizontalAdvance("-00"));
    const double pitch = bars ? slot : (n > 1 ? (R - L) / (n - 1) : R - L);
    while (every < n && every * pitch < widest + 4) every *= 2;
    auto labelOf = [&](int i) -> QString {
        if (labels_[i].written) return labels_[i].text;
        // An unwritten label continues a run of whole numbers before it.
        long long a = 0, b = 0;
        if (i - 2 * every >= 1 && labels_[i - every].written && labels_[i - 2 * every].written &&
            WholeNumber(labels_[i - every].text, b) && WholeNumber(labels_[i - 2 * every].text, a)) {
            const QString& prev = labels_[i - every].text;
            int blanks = 0;
            while (blanks < prev.size() && prev[blanks] == ' ') ++blanks;
            return QString(blanks, ' ') + QString::number(2 * b - a);
        }
        return QString();
    };

    // Grid.
    p.setPen(QPen(kGridColour, 1, Qt::DotLine));
    if (gridStyle_ == 1 || gridStyle_ == 3) {
        for (const Tick& t : ticks) {
            double y = std::round(yPixOfMeasure(t.at));
            p.drawLine(QPointF(L, y), QPointF(R, y));
        }
        p.setPen(QPen(kGridColour.darker(150), 1, Qt::DotLine));
        for (double m : minorLines) {
            double y = std::round(yPixOfMeasure(m));
            p.drawLine(QPointF(L, y), QPointF(R, y));
        }
    }
    if (gridStyle_ == 2 || gridStyle_ == 3) {
        p.setPen(QPen(kGridColour, 1, Qt::DotLine));
        for (int i = 1; i <= n; i += every) {
            double x = std::round(xPix(i));
            p.drawLine(QPointF(x, T), QPointF(x, B));
        }
    }

    // Frame and ticks.
    p.setPen(QPen(kAxisColour, 1));
    p.setBrush(Qt::NoBrush);
    const double fl = std::round(L), fr = std::round(R), ft = std::round(T), fb = std::round(B);
    p.drawRect(QRectF(fl, ft, fr - fl, fb - ft));
    for (const Tick& t : ticks) {
        double y = std::round(yPixOfMeasure(t.at));
        p.drawLine(QPointF(fl - 4, y), QPointF(fl, y));
    }
    for (int i = 1; i <= n; i += every) {
        double x = std::round(xPix(i));
        p.drawLine(QPointF(x, fb), QPointF(x, fb + 4));
    }

    // Data.
    p.save();
    p.setClipRect(QRectF(L - 3, T - 3, R - L + 6, B - T + 6));
    if (bars) {
        const double base = logAxis ? B : yPix(std::clamp(0.0, lo, hi));
        const double width = slot / numSets_;
        const double gap = width >= 6 ? 1 : 0;
        for (int s = 1; s <= numSets_; ++s) {
            const QColor colour = PaletteColor(sets_[s].colour);
            for (int i = 1; i <= n; ++i) {
                double v = sets_[s].values[i];
                if (!std::isfinite(v)) continue;
                double x0 = std::round(L + slot * (i - 1) + width * (s - 1) + gap);
                double x1 = std::round(L + slot * (i - 1) + width * s - gap);
                double y = std::round(yPix(v));
                double top = std::min(y, std::round(base)), bottom = std::max(y, std::round(base));
                p.fillRect(QRectF(x0, top, std::max(1.0, x1 - x0), std::max(1.0, bottom - top)), colour);
            }
        }
    } else {
        p.setRenderHint(QPainter::Antialiasing, true);
        std::vector<QPointF> run;
        run.reserve(n);
        for (int s = 1; s <= numSets_; ++s) {
            const Set& set = sets_[s];
            const QColor colour = PaletteColor(set.colour);
            const bool measured = set.prop41 == 1;
            const bool bold = !measured && set.prop34 == 1 && !prob;
            p.setPen(QPen(colour, bold ? 2.0 : 1.0, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            // A level line (a guide, the label set's zero line) is drawn crisp on a whole row.
            const float first = set.values[1];
            const bool level = !measured && n > 1 && std::isfinite(first) && !(logAxis && first <= 0) &&
                               std::all_of(set.values.begin() + 1, set.values.end(), [&](float v) { return v == first; });
            if (level) {
                p.setRenderHint(QPainter::Antialiasing, false);
                const double y = (bold ? std::round(yPix(first)) - 1 : std::round(yPix(first) - 0.5)) + 0.5;
                p.setPen(QPen(colour, 1));
                p.drawLine(QPointF(xPix(1), y), QPointF(xPix(n), y));
                if (bold) p.drawLine(QPointF(xPix(1), y + 1), QPointF(xPix(n), y + 1));
                p.setRenderHint(QPainter::Antialiasing, true);
                continue;
            }
            run.clear();
            for (int i = 1; i <= n; ++i) {
                double v = set.values[i];
                if (!std::isfinite(v) || (logAxis && v <= 0)) {
                    if (run.size() > 1) p.drawPolyline(run.data(), int(run.size()));
                    run.clear();
                    continue;
                }
                run.emplace_back(xPix(i), yPix(v));
            }
            if (run.size() > 1) p.drawPolyline(run.data(), int(run.size()));
            if (!measured) continue;
            const int step = std::max(1, prop44_);
            const double r = 3.0;
            if (set.prop33 == 2) {
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
            } else if (set.prop33 == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
            } else {
                p.setPen(QPen(colour, 1.2));
                p.setBrush(Qt::NoBrush);
            }
            for (int i = 1; i <= n; i += step) {
                double v = set.values[i];
                if (!std::isfinite(v) || (logAxis && v <= 0)) continue;
                QPointF c(xPix(i), yPix(v));
                if (set.prop33 == 1)
                    p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
                else
                    p.drawEllipse(c, r, r);
            }
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    p.restore();

    // Texts.
    p.setPen(kTextColour);
    p.setFont(font);
    double labelsWidth = 0;
    double lastY = -1e9;
    for (const Tick& t : ticks) {
        double y = yPixOfMeasure(t.at);
        if (std::fabs(y - lastY) < fh && !prob) continue;
        lastY = y;
        double w = fm.horizontalAdvance(t.text);
        labelsWidth = std::max(labelsWidth, w);
        p.drawText(QRectF(fl - 7 - w - 2, y - fh / 2, w + 2, fh), Qt::AlignRight | Qt::AlignVCenter, t.text);
    }
    const double labelTop = fb + 5;
    for (int i = 1; i <= n; i += every) {
        QString text = labelOf(i);
        if (text.isEmpty()) continue;
        double w = fm.horizontalAdvance(text);
        double x = xPix(i) - w / 2;
        p.drawText(QRectF(x, labelTop, w + 1, fh), Qt::AlignLeft | Qt::AlignTop, text);
    }

    p.setFont(axisFont);
    const QFontMetricsF afm(axisFont, &image);
    const double titleY = std::min(labelTop + fh + 1, hpx - afm.height() - 1);
    p.drawText(QRectF(fl, titleY, fr - fl, afm.height()), Qt::AlignHCenter | Qt::AlignTop, "Phi Size");
    p.save();
    const double yTitleX = std::max(afm.height() / 2 + 1, fl - 7 - labelsWidth - 4 - afm.height() / 2);
    p.translate(yTitleX, (ft + fb) / 2);
    p.rotate(-90);
    p.drawText(QRectF(-(fb - ft) / 2, -afm.height() / 2, fb - ft, afm.height()), Qt::AlignCenter, "Wt %");
    p.restore();

    if (!title_.isEmpty()) {
        p.setFont(titleFont);
        const QFontMetricsF tfm(titleFont, &image);
        const double y = std::max(1.0, (ft - tfm.height()) / 2 - 1);
        p.drawText(QRectF(0, y, wpx, tfm.height()), Qt::AlignHCenter | Qt::AlignTop, title_);
    }
    p.end();

    picture_ = std::move(image);
    drawn_ = true;
    update();
}

void Chart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    if (picture_.width() < width()) p.fillRect(picture_.width(), 0, width() - picture_.width(), height(), kBackground);
    if (picture_.height() < height())
        p.fillRect(0, picture_.height(), width(), height() - picture_.height(), kBackground);
}

void Chart::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button();
    emit MouseDown(Buttons(event->button()), ShiftCode(event->modifiers()),
                   float(PixelsToTwipsX(event->position().x())), float(PixelsToTwipsY(event->position().y())));
}

void Chart::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ == Qt::LeftButton && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = Qt::NoButton;
    if (click) emit Click();
}

void Chart::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(Buttons(event->buttons()), ShiftCode(event->modifiers()),
                   float(PixelsToTwipsX(event->position().x())), float(PixelsToTwipsY(event->position().y())));
}

}  // namespace dunmor
