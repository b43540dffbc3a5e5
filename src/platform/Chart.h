#pragma once
// The chart control behind the histogram, the analysis chart and the cumulative charts.
//
// A chart holds NumSets sets of NumPoints points. Writes of GraphData, ColorData and the
// style numbers address the set chosen by ThisSet and the point chosen by ThisPoint (both
// from 1); LabelText belongs to the point alone. Nothing is drawn until DrawMode is written:
// 2 draws the picture from the data, 4 puts the picture on the clipboard.
//
// Where the plot area lies is the owner's rule (setPlotAreaRule): the owner's mouse read-outs
// invert the same formulas, so the phi under the pointer is the phi drawn there. A line chart
// puts its first point on the left edge and its last on the right edge; a bar chart divides
// the width into one slot per point.
//
// Numbers the chart understands:
//   prop6       1: probability chart (values are positions 0..100 on a probability axis);
//               9: bar chart unless prop44 asks for lines; anything else: line chart.
//   prop44      0 (never written): bars on a prop6 9 chart; n >= 1: a line chart whose
//               measured-data sets mark every n-th point, from the first.
//   prop41      1: the set is measured data, drawn as markers on a thin joining line;
//               0: the set is a curve, drawn as a solid line.
//   prop33      marker shape of measured data: 2 a disc, 1 a square, other values a ring.
//   prop34      1: the curve line is drawn bold (with prop41 0); 0: a thin line. On a
//               probability chart curves are guide lines and always thin.
//   A set whose style is never written is measured data with discs (1, 2, 0).
//   GridStyle   0 none, 1 horizontal lines, 2 vertical lines, 3 both.
//   YAxisStyle  6 arithmetic, 7 logarithmic (always 0.01 to 100).
//   YAxisMin/YAxisMax  the arithmetic range once written; before that it follows the data.
//   ColorData   0..15, the usual 16-colour palette (9..15 the bright colours).
//   LabelEvery  labels (and their ticks and grid lines) at points 1, 1 + n, 1 + 2n, ...; when
//               they would run into each other the spacing doubles until they fit. A label
//               that was never written continues a run of whole numbers before it (so the
//               last point of a phi axis reads one more than the one before), else is blank.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace dunmor {

class Chart : public QWidget {
    Q_OBJECT
public:
    // Plot-area edges in twips from the chart's top-left corner.
    struct PlotArea {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };
    // The owner's rule: the plot area for a chart of the given size in twips. The chart is
    // passed so that a rule may depend on what was written (the analysis chart's YAxisMin).
    using PlotAreaRule = std::function<PlotArea(const Chart& chart, double width, double height)>;
    // Position (0 to 100) of a cumulative percent on the probability axis.
    using ProbScale = std::function<double(double percent)>;

    explicit Chart(QWidget* parent = nullptr);

    int NumSets() const { return numSets_; }
    void setNumSets(int n);
    int NumPoints() const { return numPoints_; }
    void setNumPoints(int n);
    int ThisSet() const { return thisSet_; }
    void setThisSet(int set) { thisSet_ = set; }
    int ThisPoint() const { return thisPoint_; }
    void setThisPoint(int point) { thisPoint_ = point; }

    // Of the current set and point; writes outside the chart's sets and points are ignored
    // and reads there give 0 or "".
    float GraphData() const;
    void setGraphData(float value);
    QString LabelText() const;
    void setLabelText(const QString& text);
    int ColorData() const;
    void setColorData(int colour);
    int prop41() const;
    void setProp41(int value);
    int prop33() const;
    void setProp33(int value);
    int prop34() const;
    void setProp34(int value);

    int LabelEvery() const { return labelEvery_; }
    void setLabelEvery(int n) { labelEvery_ = n; }
    int prop44() const { return prop44_; }
    void setProp44(int value) { prop44_ = value; }
    int prop6() const { return prop6_; }
    void setProp6(int value) { prop6_ = value; }
    QString GraphTitle() const { return title_; }
    void setGraphTitle(const QString& title) { title_ = title; }
    int GridStyle() const { return gridStyle_; }
    void setGridStyle(int style) { gridStyle_ = style; }
    long YAxisStyle() const { return yAxisStyle_; }
    void setYAxisStyle(long style) { yAxisStyle_ = style; }
    double YAxisMax() const { return yMax_; }
    void setYAxisMax(double value);
    double YAxisMin() const { return yMin_; }
    void setYAxisMin(double value);

    int DrawMode() const { return drawMode_; }
    // 2 draws the chart from its data; 4 puts its picture on the clipboard (drawing it first
    // when it was never drawn). Other values are kept and do nothing.
    void setDrawMode(int mode);

    // The tool tip, shown at once when the pointer is over the chart.
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text);

    void setPlotAreaRule(PlotAreaRule rule) { plotAreaRule_ = std::move(rule); }
    void setProbScale(ProbScale scale) { probScale_ = std::move(scale); }
    // The area used when the owner set no rule; owners may start from it.
    static PlotArea DefaultPlotArea(double width, double height);
    // The plot area for the chart's present size.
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
    struct Set {
        std::vector<float> values;  // index 0 unused
        int colour = 15;
        // A set whose style is never written shows as measured data.
        int prop41 = 1;
        int prop33 = 2;
        int prop34 = 0;
    };
    struct Label {
        QString text;
        bool written = false;
    };

    Set* CurrentSet();
    const Set* CurrentSet() const;
    bool PointInRange() const { return thisPoint_ >= 1 && thisPoint_ <= numPoints_; }
    void Draw();
    bool IsBarChart() const { return prop6_ == 9 && prop44_ == 0; }

    int numSets_ = 1;
    int numPoints_ = 1;
    int thisSet_ = 1;
    int thisPoint_ = 1;
    std::vector<Set> sets_;      // index 0 unused
    std::vector<Label> labels_;  // index 0 unused
    int labelEvery_ = 1;
    int prop44_ = 0;
    int prop6_ = 0;
    QString title_;
    int gridStyle_ = 0;
    long yAxisStyle_ = 6;
    double yMax_ = 100;
    double yMin_ = 0;
    bool yRangeWritten_ = false;
    int drawMode_ = 0;
    bool drawn_ = false;
    PlotAreaRule plotAreaRule_;
    ProbScale probScale_;
    QImage picture_;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

}  // namespace dunmor
