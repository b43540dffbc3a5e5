#pragma once
// The chart control behind the histogram, the analysis chart and the cumulative charts.
//
// Draw takes one complete drawing (a PlotDescription built by the core) and keeps it; the
// plot area lies where the description's rule puts it, the rule the owners' mouse read-outs
// invert. A line chart puts its first point on the left edge and its last on the right edge;
// a bar chart divides the width into one slot per point. CopyPicture puts the picture drawn
// last on the clipboard, as every plot does after drawing.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "plot/PlotDescription.h"

namespace dunmor {

class Chart : public QWidget {
    Q_OBJECT
public:
    // Position (0 to 100) of a cumulative percent on the probability axis.
    using ProbScale = std::function<double(double percent)>;

    explicit Chart(QWidget* parent = nullptr);

    // Draws the chart from plot and keeps it as the chart's present drawing.
    void Draw(const PlotDescription& plot);
    // Puts the picture on the clipboard (drawing the present description first when the
    // chart was never drawn).
    void CopyPicture();
    // The description drawn last (an empty chart before the first drawing).
    const PlotDescription& Plot() const { return plot_; }

    // The tool tip, shown at once when the pointer is over the chart.
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text);

    // Where the percent ticks of a probability axis go; without it the percent itself.
    void setProbScale(ProbScale scale) { probScale_ = std::move(scale); }
    // The plot area of the present drawing for the chart's present size.
    PlotArea PlotAreaTwips() const;

    double WidthTwips() const;
    double HeightTwips() const;

    // The picture drawn last (a null image before the first drawing).
    const QImage& Picture() const { return picture_; }
    // The 16-colour palette.
    static QColor PaletteColor(int colour);

signals:
    // Left button pressed and released over the chart.
    void Click();
    // Button: 1 left, 2 right, 4 middle (MouseMove: those held, added); Shift: 1 Shift,
    // 2 Ctrl, 4 Alt, added; X, Y in twips from the chart's top-left corner.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    PlotDescription plot_;
    bool drawn_ = false;
    ProbScale probScale_;
    QImage picture_;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

}  // namespace dunmor
