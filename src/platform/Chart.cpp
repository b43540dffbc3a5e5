/*
 * Renders a PlotDescription into an image, shows it in a widget and turns mouse input into twip
 * coordinates. Draw copies the description and builds a Drawing, whose constructor paints
 * everything in a fixed order: value range, ticks, label spacing, grid, frame, the sets, then the
 * texts. Later steps read what earlier ones stored (ticks_, every_, the frame edges), so that
 * order matters. Finish ends painting and hands the image to the chart, and paintEvent copies it
 * to the screen. Mouse handlers encode buttons and modifiers as bit codes and emit signals with
 * positions in twips.
 */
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

// kBackground also fills any part of the widget that the last picture does not cover.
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
    // Zero, negative, NaN or infinite input falls back to 1, so the tick loops that use the step
    // always advance.
    if (!(raw > 0) || !std::isfinite(raw)) return 1;
    // The power of ten at or below raw, tried with factors 1, 2 and 5: raw 3.7 gives 5, raw 12
    // gives 20.
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        // The tolerance lets a raw that is a nice step up to floating error, such as 2.0000000001,
        // keep 2 instead of jumping to 5.
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    }
    // Reached only if rounding makes even 10 times the power fall short of raw.
    return 10 * power;
}

QString NumberText(double v, int decimals)
{
    // Floating error around zero, such as a tick accumulated to 1e-17, prints as plain 0.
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

// A whole number given as a label (blanks around it allowed).
bool WholeNumber(const std::optional<std::string>& label, long long& value)
{
    // Fails for an absent label or for any text that is not a whole number once trimmed: " 12 "
    // gives 12 but "1.5" fails.
    if (!label) return false;
    bool ok = false;
    value = QString::fromStdString(*label).trimmed().toLongLong(&ok);
    return ok;
}

// One drawing of a description onto an image, step by step: the value axis and its ticks,
// the spacing of the labels, the grid, the frame, the sets and the texts.
class Drawing {
public:
    Drawing(const PlotDescription& plot, const PlotArea& area, const Chart::ProbScale& probScale, int wpx, int hpx);
    QImage Finish();

private:
    void ValueAxisRange();
    void ValueTicks();
    void LabelSpacing();
    void Grid();
    void FrameAndTicks();
    void Bars();
    void Lines();
    void Markers(const PlotSeries& set, const QColor& colour);
    void Texts();
    QString LabelOf(int i) const;

    // Points count from 1; a point past the end of the set's values reads as 0.
    float Value(const PlotSeries& set, int point) const
    {
        return point - 1 < int(set.values.size()) ? set.values[point - 1] : 0.0f;
    }
    // The log axis works in decades; values at or below zero are pushed to 1e-12, that is measure
    // -12, far below the axis's bottom of -2.
    double Measure(double v) const { return logAxis_ ? std::log10(std::max(v, 1e-12)) : v; }
    // Maps a measure linearly from lo_ at the bottom edge B_ to hi_ at the top edge T_; pixel y
    // grows downward.
    double YOfMeasure(double m) const { return B_ - (m - lo_) / (hi_ - lo_) * (B_ - T_); }
    // The clamp keeps coordinates for far-off values within 2000 pixels of the plot area; the clip
    // rectangle set in the constructor hides what lies outside.
    double Y(double v) const { return std::clamp(YOfMeasure(Measure(v)), T_ - 2000.0, B_ + 2000.0); }
    double X(int point) const
    {
        // A bar stands in the middle of its slot (slot 20 px puts point 1 at L_ + 10). Lines
        // spread the points from L_ to R_, so with 5 points, point 3 is halfway; a single point
        // stands on L_.
        if (bars_) return L_ + slot_ * (point - 0.5);
        return n_ > 1 ? L_ + (R_ - L_) * (point - 1) / (n_ - 1) : L_;
    }

    const PlotDescription& plot_;
    const Chart::ProbScale& probScale_;
    const int wpx_, hpx_;
    QImage image_;
    QPainter p_;
    double L_, R_, T_, B_;
    int n_;
    bool bars_, prob_, logAxis_;
    QFont font_, titleFont_, axisFont_;
    QFontMetricsF fm_;
    double fh_;
    // These defaults are the probability axis's 0 to 100 positions, which ValueAxisRange leaves
    // untouched.
    double lo_ = 0, hi_ = 100;
    double slot_;
    std::vector<Tick> ticks_;
    std::vector<double> minorLines_;
    int every_ = 1;
    // Frame edges on whole pixels.
    double fl_ = 0, fr_ = 0, ft_ = 0, fb_ = 0;
};

QFont WithSize(QFont font, double points, bool bold = false)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

Drawing::Drawing(const PlotDescription& plot, const PlotArea& area, const Chart::ProbScale& probScale, int wpx,
                 int hpx)
    : plot_(plot),
      probScale_(probScale),
      wpx_(wpx),
      hpx_(hpx),
      image_(wpx, hpx, QImage::Format_RGB32),
      n_(std::max(1, plot.Points())),
      bars_(plot.bars),
      prob_(plot.axis == ValueAxis::Probability),
      logAxis_(plot.axis == ValueAxis::Logarithmic),
      fm_(QFont(), &image_)
{
    image_.fill(kBackground);
    p_.begin(&image_);
    // The plot area arrives in twips; right and bottom are kept at least one pixel past left and
    // top so the area never collapses or turns inside out.
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    L_ = area.left / tx;
    R_ = std::max(area.right / tx, L_ + 1);
    T_ = area.top / ty;
    B_ = std::max(area.bottom / ty, T_ + 1);
    slot_ = (R_ - L_) / n_;
    font_ = WithSize(p_.font(), 8);
    titleFont_ = WithSize(font_, 9, true);
    axisFont_ = WithSize(font_, 8.5);
    // Rebuilt for the 8-point font on the image's device, since fm_ was first built from the
    // default font.
    fm_ = QFontMetricsF(font_, &image_);
    fh_ = fm_.height();

    ValueAxisRange();
    ValueTicks();
    LabelSpacing();
    Grid();
    FrameAndTicks();
    // Sets are clipped to the plot area plus 3 pixels, so values pushed out by Y's clamp stay off
    // the labels while markers on an edge still show whole.
    p_.save();
    p_.setClipRect(QRectF(L_ - 3, T_ - 3, R_ - L_ + 6, B_ - T_ + 6));
    if (bars_)
        Bars();
    else
        Lines();
    p_.restore();
    Texts();
}

QImage Drawing::Finish()
{
    // The painter must end before the image is moved out; after the move the Drawing holds no
    // picture.
    p_.end();
    return std::move(image_);
}

// The value axis: the measure in which it is linear and its range there.
void Drawing::ValueAxisRange()
{
    // The log axis always spans 0.01 to 100 (measures -2 to 2), whatever the data.
    if (logAxis_) {
        lo_ = -2;
        hi_ = 2;
        return;
    }
    if (prob_) return;
    if (plot_.range) {
        lo_ = plot_.range->min;
        hi_ = plot_.range->max;
    } else {
        // Starting both at 0 keeps zero inside the range, so bars always have their base in view.
        double dmin = 0, dmax = 0;
        for (const PlotSeries& set : plot_.sets)
            for (int i = 1; i <= n_; ++i) {
                double v = Value(set, i);
                if (!std::isfinite(v)) continue;
                dmin = std::min(dmin, v);
                dmax = std::max(dmax, v);
            }
        // Empty or all-zero data still gets a 0 to 10 range.
        if (dmax <= dmin) dmax = dmin + 10;
        // About five steps, widened to whole steps: values 3 to 47 give range 0 to 47,
        // NiceStep(9.4) = 10, lo_ 0 and hi_ ceil(4.7) × 10 = 50; the 1 - 1e-9 factor keeps an
        // exact 50 at 50 rather than 60.
        double step = NiceStep((dmax - dmin) / 5);
        lo_ = std::floor(dmin / step * (1 - 1e-9)) * step;
        hi_ = std::ceil(dmax / step * (1 - 1e-9)) * step;
    }
    // Covers an explicit range that is NaN, infinite or reversed.
    if (!std::isfinite(lo_)) lo_ = 0;
    if (!std::isfinite(hi_) || hi_ <= lo_) hi_ = lo_ + 1;
}

// Ticks of the value axis, in the axis's measure.
void Drawing::ValueTicks()
{
    if (logAxis_) {
        // Major ticks at each decade from 0.01 to 100, with minor lines at 2 and 5 times each
        // decade below the top one.
        static const char* kDecades[] = {"0.01", "0.1", "1", "10", "100"};
        for (int d = -2; d <= 2; ++d) {
            ticks_.push_back({double(d), kDecades[d + 2]});
            if (d < 2)
                for (int k : {2, 5}) minorLines_.push_back(d + std::log10(double(k)));
        }
    } else if (prob_) {
        // Percents in order of importance: 50 and the extremes are placed first, and each later
        // one only if its row stays cap height plus 3 pixels from every placed row, so a short
        // chart gets fewer ticks.
        static const double kPercents[] = {50, 0.1, 99.9, 10, 90, 1, 99,  5,   95,   30, 70,
                                           20, 80,  2,    98, 40, 60, 0.5, 99.5, 0.2, 99.8};
        std::vector<double> placed;
        for (double pct : kPercents) {
            // Without a scale the percent itself is the position, which matches the default 0 to
            // 100 range.
            double at = probScale_ ? probScale_(pct) : pct;
            if (!std::isfinite(at)) continue;
            double y = YOfMeasure(at);
            // Percents the scale puts more than a pixel outside the plot area are dropped.
            if (y < T_ - 1 || y > B_ + 1) continue;
            bool clear = std::all_of(placed.begin(), placed.end(),
                                     [&](double q) { return std::fabs(q - y) >= fm_.capHeight() + 3; });
            if (!clear) continue;
            placed.push_back(y);
            ticks_.push_back({at, QString::number(pct)});
        }
    } else {
        // room is how many ticks fit 1.8 line heights apart, at least 2; at most 10 intervals are
        // asked for.
        int room = std::max(2, int((B_ - T_) / (fh_ * 1.8)));
        double step = NiceStep((hi_ - lo_) / std::min(room, 10));
        // Just enough decimals for the step: 0.2 gives 1, 0.05 gives 2, 1 or more gives 0; the
        // -1e-9 keeps 0.01 at 2 decimals when log10 lands a hair past 2.
        int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
        // Ticks start at the first whole step at or above lo_; both tolerances keep lo_ and hi_
        // themselves as ticks despite floating error.
        for (double v = std::ceil(lo_ / step - 1e-9) * step; v <= hi_ + step * 1e-9; v += step)
            ticks_.push_back({v, NumberText(v, decimals)});
    }
}

// Which points carry a label: every labelEvery-th from the first, spaced further apart
// (doubling) when the labels would run into each other.
void Drawing::LabelSpacing()
{
    // A labelEvery of 0 or less counts as 1.
    every_ = std::max(1, plot_.labelEvery);
    double widest = 0;
    for (int i = 1; i <= n_; i += every_) {
        const auto& label = plot_.labels[i - 1];
        widest = std::max(widest, fm_.horizontalAdvance(label ? QString::fromStdString(*label) : QString()));
    }
    // The widest label is taken as at least "-00", so very short labels still get some spacing.
    widest = std::max(widest, fm_.horizontalAdvance("-00"));
    // pitch is the pixel distance between neighbouring points. With pitch 10 and a widest label of
    // 30, every_ goes 1, 2, 4 and stops because 40 ≥ 34.
    const double pitch = bars_ ? slot_ : (n_ > 1 ? (R_ - L_) / (n_ - 1) : R_ - L_);
    while (every_ < n_ && every_ * pitch < widest + 4) every_ *= 2;
}

QString Drawing::LabelOf(int i) const
{
    const auto& label = plot_.labels[i - 1];
    if (label) return QString::fromStdString(*label);
    // A label left out continues a run of whole numbers before it.
    long long a = 0, b = 0;
    // Needs the two shown labels before this one to be whole numbers: labels " 2" then " 4"
    // continue as " 6" (2 × 4 - 2), keeping the leading blanks of the label just before.
    if (i - 2 * every_ >= 1 && WholeNumber(plot_.labels[i - every_ - 1], b) &&
        WholeNumber(plot_.labels[i - 2 * every_ - 1], a)) {
        const QString prev = QString::fromStdString(*plot_.labels[i - every_ - 1]);
        int blanks = 0;
        while (blanks < prev.size() && prev[blanks] == ' ') ++blanks;
        return QString(blanks, ' ') + QString::number(2 * b - a);
    }
    return QString();
}

void Drawing::Grid()
{
    // Lines are rounded to whole rows and columns so the one-pixel dotted pen lands on a single
    // pixel row.
    const bool horizontal = plot_.grid == GridLines::Horizontal || plot_.grid == GridLines::Both;
    const bool vertical = plot_.grid == GridLines::Vertical || plot_.grid == GridLines::Both;
    p_.setPen(QPen(kGridColour, 1, Qt::DotLine));
    if (horizontal) {
        for (const Tick& t : ticks_) {
            double y = std::round(YOfMeasure(t.at));
            p_.drawLine(QPointF(L_, y), QPointF(R_, y));
        }
        // Minor lines exist only for a logarithmic axis and are drawn darker.
        p_.setPen(QPen(kGridColour.darker(150), 1, Qt::DotLine));
        for (double m : minorLines_) {
            double y = std::round(YOfMeasure(m));
            p_.drawLine(QPointF(L_, y), QPointF(R_, y));
        }
    }
    if (vertical) {
        p_.setPen(QPen(kGridColour, 1, Qt::DotLine));
        for (int i = 1; i <= n_; i += every_) {
            double x = std::round(X(i));
            p_.drawLine(QPointF(x, T_), QPointF(x, B_));
        }
    }
}

void Drawing::FrameAndTicks()
{
    p_.setPen(QPen(kAxisColour, 1));
    p_.setBrush(Qt::NoBrush);
    // The rounded frame edges are kept for Texts, which places labels and titles against them.
    fl_ = std::round(L_);
    fr_ = std::round(R_);
    ft_ = std::round(T_);
    fb_ = std::round(B_);
    p_.drawRect(QRectF(fl_, ft_, fr_ - fl_, fb_ - ft_));
    for (const Tick& t : ticks_) {
        double y = std::round(YOfMeasure(t.at));
        // Tick marks stick out 4 pixels, left of the frame for values and below it for points.
        p_.drawLine(QPointF(fl_ - 4, y), QPointF(fl_, y));
    }
    for (int i = 1; i <= n_; i += every_) {
        double x = std::round(X(i));
        p_.drawLine(QPointF(x, fb_), QPointF(x, fb_ + 4));
    }
}

// Bars stand on zero (on the bottom edge of a logarithmic axis), the sets side by side.
void Drawing::Bars()
{
    const int sets = std::max(1, int(plot_.sets.size()));
    // Bars grow from zero clamped into the range, so with a range of 20 to 80 they stand on the
    // bottom; a log axis has no zero and uses the bottom edge.
    const double base = logAxis_ ? B_ : Y(std::clamp(0.0, lo_, hi_));
    const double width = slot_ / sets;
    // A one-pixel gap on each side separates bars only when a bar is at least 6 pixels wide.
    const double gap = width >= 6 ? 1 : 0;
    for (int s = 1; s <= int(plot_.sets.size()); ++s) {
        const PlotSeries& set = plot_.sets[s - 1];
        const QColor colour = Chart::PaletteColor(set.colour);
        for (int i = 1; i <= n_; ++i) {
            double v = Value(set, i);
            if (!std::isfinite(v)) continue;
            // Both edges are rounded from the slot's exact start, so neighbouring bars meet with
            // no doubled or missing pixel columns.
            double x0 = std::round(L_ + slot_ * (i - 1) + width * (s - 1) + gap);
            double x1 = std::round(L_ + slot_ * (i - 1) + width * s - gap);
            double y = std::round(Y(v));
            double top = std::min(y, std::round(base)), bottom = std::max(y, std::round(base));
            // At least one pixel each way, so a zero value still shows as a line on the base.
            p_.fillRect(QRectF(x0, top, std::max(1.0, x1 - x0), std::max(1.0, bottom - top)), colour);
        }
    }
}

void Drawing::Lines()
{
    p_.setRenderHint(QPainter::Antialiasing, true);
    std::vector<QPointF> run;
    run.reserve(n_);
    for (const PlotSeries& set : plot_.sets) {
        const QColor colour = Chart::PaletteColor(set.colour);
        const bool measured = set.style == SeriesStyle::Data;
        const bool bold = set.style == SeriesStyle::BoldLine;
        p_.setPen(QPen(colour, bold ? 2.0 : 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        // A level line (a guide, the label set's zero line) is drawn crisp on a whole row.
        const float first = Value(set, 1);
        // A set that is not measured data and has the same finite value at every point is drawn as
        // a straight line; on a log axis only when that value is above zero.
        bool level = !measured && n_ > 1 && std::isfinite(first) && !(logAxis_ && first <= 0);
        for (int i = 2; level && i <= n_; ++i) level = Value(set, i) == first;
        if (level) {
            p_.setRenderHint(QPainter::Antialiasing, false);
            // +0.5 is a pixel row's centre, so the one-pixel line fills that row exactly; a bold
            // line starts one row higher and covers that row and the one below.
            const double y = (bold ? std::round(Y(first)) - 1 : std::round(Y(first) - 0.5)) + 0.5;
            p_.setPen(QPen(colour, 1));
            p_.drawLine(QPointF(X(1), y), QPointF(X(n_), y));
            if (bold) p_.drawLine(QPointF(X(1), y + 1), QPointF(X(n_), y + 1));
            p_.setRenderHint(QPainter::Antialiasing, true);
            continue;
        }
        run.clear();
        for (int i = 1; i <= n_; ++i) {
            double v = Value(set, i);
            // NaN, infinite and, on a log axis, zero or negative values break the line into runs;
            // a run of one point draws no line.
            if (!std::isfinite(v) || (logAxis_ && v <= 0)) {
                if (run.size() > 1) p_.drawPolyline(run.data(), int(run.size()));
                run.clear();
                continue;
            }
            run.emplace_back(X(i), Y(v));
        }
        if (run.size() > 1) p_.drawPolyline(run.data(), int(run.size()));
        // Markers are drawn after the line, so the discs sit on top of it.
        if (measured) Markers(set, colour);
    }
    p_.setRenderHint(QPainter::Antialiasing, false);
}

// Discs at every markerEvery-th point of measured data, from the first.
void Drawing::Markers(const PlotSeries& set, const QColor& colour)
{
    // A markerEvery of 0 or less marks every point.
    const int step = std::max(1, plot_.markerEvery);
    const double r = 3.0;
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    for (int i = 1; i <= n_; i += step) {
        double v = Value(set, i);
        if (!std::isfinite(v) || (logAxis_ && v <= 0)) continue;
        p_.drawEllipse(QPointF(X(i), Y(v)), r, r);
    }
}

// The value labels, the point labels, the axis titles and the chart's title.
void Drawing::Texts()
{
    p_.setPen(kTextColour);
    p_.setFont(font_);
    double labelsWidth = 0;
    double lastY = -1e9;
    for (const Tick& t : ticks_) {
        double y = YOfMeasure(t.at);
        // On linear and log axes, a value label closer than one line height to the last drawn one
        // is skipped; probability ticks were already spaced in ValueTicks.
        if (std::fabs(y - lastY) < fh_ && !prob_) continue;
        lastY = y;
        double w = fm_.horizontalAdvance(t.text);
        labelsWidth = std::max(labelsWidth, w);
        // Labels end 7 pixels left of the frame, right-aligned in a box 2 pixels wider than the
        // text.
        p_.drawText(QRectF(fl_ - 7 - w - 2, y - fh_ / 2, w + 2, fh_), Qt::AlignRight | Qt::AlignVCenter, t.text);
    }
    const double labelTop = fb_ + 5;
    for (int i = 1; i <= n_; i += every_) {
        // Labels are centred on their point; empty ones, including left-out labels that cannot be
        // continued, are skipped.
        QString text = LabelOf(i);
        if (text.isEmpty()) continue;
        double w = fm_.horizontalAdvance(text);
        double x = X(i) - w / 2;
        p_.drawText(QRectF(x, labelTop, w + 1, fh_), Qt::AlignLeft | Qt::AlignTop, text);
    }

    p_.setFont(axisFont_);
    const QFontMetricsF afm(axisFont_, &image_);
    // The horizontal title goes under the point labels but never below the image's bottom edge.
    const double titleY = std::min(labelTop + fh_ + 1, hpx_ - afm.height() - 1);
    p_.drawText(QRectF(fl_, titleY, fr_ - fl_, afm.height()), Qt::AlignHCenter | Qt::AlignTop, "Phi Size");
    p_.save();
    // The vertical title sits left of the widest value label, but no closer to the image's left
    // edge than half its height; it is drawn rotated about that point.
    const double yTitleX = std::max(afm.height() / 2 + 1, fl_ - 7 - labelsWidth - 4 - afm.height() / 2);
    p_.translate(yTitleX, (ft_ + fb_) / 2);
    p_.rotate(-90);
    p_.drawText(QRectF(-(fb_ - ft_) / 2, -afm.height() / 2, fb_ - ft_, afm.height()), Qt::AlignCenter, "Wt %");
    p_.restore();

    if (!plot_.title.empty()) {
        p_.setFont(titleFont_);
        const QFontMetricsF tfm(titleFont_, &image_);
        // The title is centred in the band above the frame, at least one pixel from the top.
        const double y = std::max(1.0, (ft_ - tfm.height()) / 2 - 1);
        p_.drawText(QRectF(0, y, wpx_, tfm.height()), Qt::AlignHCenter | Qt::AlignTop,
                    QString::fromStdString(plot_.title));
    }
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent)
{
    // The widget paints every pixel itself (paintEvent fills what the picture leaves), and mouse
    // tracking makes MouseMove fire without a button held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void Chart::Draw(const PlotDescription& plot)
{
    plot_ = plot;
    // An empty label list gets one empty entry, so the drawing's label lookups for point 1 have an
    // entry to read.
    if (plot_.labels.empty()) plot_.labels.emplace_back();  // at least one point
    // A zero-sized widget still gets a one-pixel image.
    Drawing drawing(plot_, PlotAreaTwips(), probScale_, std::max(1, width()), std::max(1, height()));
    picture_ = drawing.Finish();
    drawn_ = true;
    update();
}

void Chart::CopyPicture()
{
    // Before any Draw, this draws the default description that plot_ holds.
    if (!drawn_) Draw(plot_);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture_);
}

void Chart::setToolTipText(const QString& text)
{
    // An unchanged text returns early, so a visible tool tip is not shown again on every call.
    if (text == toolTip()) return;
    setToolTip(text);
    // A tool tip already showing follows the read-out as the pointer moves.
    if (QToolTip::isVisible() && underMouse()) {
        // When the text empties, a visible tip is hidden rather than shown blank.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), text, this);
    }
}

PlotArea Chart::PlotAreaTwips() const { return plot_.AreaTwips(WidthTwips(), HeightTwips()); }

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
    // Any int maps into the palette: 17 gives 1 and -1 gives 15.
    return kPalette[((colour % 16) + 16) % 16];
}

void Chart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    // After a resize and before the next Draw the picture may be smaller than the widget; the
    // uncovered strips are filled so nothing stale shows.
    if (picture_.width() < width()) p.fillRect(picture_.width(), 0, width() - picture_.width(), height(), kBackground);
    if (picture_.height() < height())
        p.fillRect(0, picture_.height(), width(), height() - picture_.height(), kBackground);
}

void Chart::mousePressEvent(QMouseEvent* event)
{
    // Remembered so that the release can tell a full left click from one that began with another
    // button.
    pressed_ = event->button();
    emit MouseDown(Buttons(event->button()), ShiftCode(event->modifiers()),
                   float(PixelsToTwipsX(event->position().x())), float(PixelsToTwipsY(event->position().y())));
}

void Chart::mouseReleaseEvent(QMouseEvent* event)
{
    // A Click needs the left button both pressed and released, with the release still inside the
    // widget.
    const bool click = pressed_ == Qt::LeftButton && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = Qt::NoButton;
    if (click) emit Click();
}

void Chart::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() reports every button held during the move, while a press reports only the button
    // that changed.
    emit MouseMove(Buttons(event->buttons()), ShiftCode(event->modifiers()),
                   float(PixelsToTwipsX(event->position().x())), float(PixelsToTwipsY(event->position().y())));
}

}  // namespace dunmor
