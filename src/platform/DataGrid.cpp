/*
 * Shows a grid of texts whose row 0 and column 0 are fixed, built on a QTableWidget. texts_ holds
 * every cell, fixed ones included, row after row. Body cell (r, c) appears as table item (r - 1, c
 * - 1), the two header views paint the fixed row and column from TextAt, and an event filter
 * paints the corner button with cell (0, 0). The current cell and the selection live in the grid's
 * own fields, and ShowSelection copies them into the table's selection model after each change.
 * Sizes are given in twips and converted to pixels; out-of-range arguments throw
 * RunError(kInvalidCall).
 */
#include "platform/DataGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "common/RunError.h"
#include "platform/Twips.h"

namespace dunmor {

namespace {

// Upper limit for both the row and the column count.
constexpr int kMaxCount = 32767;
// Width given to every new column.
constexpr int kDefaultColWidth = 600;  // twips

[[noreturn]] void Invalid() { throw RunError(kInvalidCall); }

// Alignment codes: 0 left, 1 right, 2 centred; any other code falls back to left, though the
// setters accept only 0 to 2.
Qt::Alignment ToQt(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// One fixed cell: button face, a darker line on its right and bottom edges, the text with a
// small margin and no eliding, so narrow fixed columns still show their labels.
void PaintFixedCell(QPainter& p, const QPalette& pal, const QRect& rect, const QString& text,
                    Qt::Alignment align)
{
    p.save();
    p.setClipRect(rect);
    p.fillRect(rect, pal.button());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setPen(pal.color(QPalette::ButtonText));
    QRect inside = rect.adjusted(2, 0, -2, -1);
    // A text wider than the cell is drawn from the left so its start stays visible, and the clip
    // cuts it at the right.
    if (p.fontMetrics().horizontalAdvance(text) > inside.width())  // keep its start in view
        align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    p.drawText(inside, static_cast<int>(align), text);
    p.restore();
}

}  // namespace

// The fixed row (horizontal) or the fixed column (vertical): painted from the grid's own texts;
// mouse presses never select or resize. A click on a fixed cell of column 0 is passed on.
class FixedCellHeader : public QHeaderView {
public:
    FixedCellHeader(Qt::Orientation orientation, DataGrid* grid)
        : QHeaderView(orientation), grid_(grid)
    {
        setSectionsClickable(false);
        setSectionsMovable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
        setStretchLastSection(false);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        if (!rect.isValid()) return;
        bool across = orientation() == Qt::Horizontal;
        // Header section k is cell (0, k + 1) on the fixed row and cell (k + 1, 0) on the fixed
        // column, so the whole fixed column uses fixedAlignment_[0].
        int row = across ? 0 : logical + 1;
        int col = across ? logical + 1 : 0;
        PaintFixedCell(*painter, palette(), rect, grid_->TextAt(row, col),
                       ToQt(grid_->fixedAlignment_[col]));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the section under the press is remembered; accepting the event keeps the base view
        // from selecting or starting a resize.
        pressed_ = logicalIndexAt(e->position().toPoint());
        e->accept();
    }
    // A double click counts as a press, so the release after it still makes a click.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        int section = logicalIndexAt(e->position().toPoint());
        // A click needs the left button, with press and release on the same section; only the
        // fixed column passes it on, as cell (section + 1, 0).
        bool click = e->button() == Qt::LeftButton && section >= 0 && section == pressed_;
        pressed_ = -1;
        e->accept();
        if (click && orientation() == Qt::Vertical) grid_->ClickCell(section + 1, 0);
    }

private:
    DataGrid* grid_;
    int pressed_ = -1;
};

// The body cells. Mouse and keys go to the grid's own rules instead of the table's selection,
// editing and keyboard search.
class GridTable : public QTableWidget {
public:
    explicit GridTable(DataGrid* grid) : QTableWidget(grid), grid_(grid) {}
    // Exposes the protected updateGeometries so the grid can lay out headers and viewport after
    // sizes change.
    void Relayout() { updateGeometries(); }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // The base press handler is bypassed, so focus has to be taken here.
        setFocus(Qt::MouseFocusReason);
        pressed_ = indexAt(e->position().toPoint());
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QModelIndex index = indexAt(e->position().toPoint());
        // Table indices are one less than grid cells, so item (0, 0) reports cell (1, 1).
        bool click = e->button() == Qt::LeftButton && index.isValid() && index == pressed_;
        pressed_ = QModelIndex();
        e->accept();
        if (click) grid_->ClickCell(index.row() + 1, index.column() + 1);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Arrow, page and Home/End keys move the grid's own current cell, not the table's.
            grid_->KeyNavigate(e->key());
            e->accept();
            return;
        default: break;
        }
        QString text = e->text();
        if (text.isEmpty()) {
            e->ignore();  // shortcuts and the like belong to the window
            return;
        }
        e->accept();
        // Only the first UTF-16 unit of the typed text is sent.
        emit grid_->KeyPress(text.at(0).unicode());
    }

private:
    DataGrid* grid_;
    QModelIndex pressed_;
};

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    table_ = new GridTable(this);
    fixedRow_ = new FixedCellHeader(Qt::Horizontal, this);
    fixedColumn_ = new FixedCellHeader(Qt::Vertical, this);
    table_->setHorizontalHeader(fixedRow_);
    table_->setVerticalHeader(fixedColumn_);
    // The table may not edit, select, tab or auto-scroll on its own; the grid drives all of these.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setTabKeyNavigation(false);
    table_->setAutoScroll(false);  // moving the current cell does not scroll
    // Scrolling by whole rows makes the vertical bar's value the index of the top body row, which
    // TopRow and TrySetTopRow rely on.
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    // The grid has colours of its own, so a coloured frame does not show through: white cells
    // on a grey background, fixed cells in button colours, and a selection that stays as
    // visible while the focus is elsewhere (in the entry box).
    const QPalette app = QApplication::palette();
    QPalette own;
    // Every role is copied from the application palette, so the grid's palette is complete in
    // itself rather than taken from its parent.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            auto group = static_cast<QPalette::ColorGroup>(g);
            auto role = static_cast<QPalette::ColorRole>(r);
            if (role != QPalette::NoRole) own.setBrush(group, role, app.brush(group, role));
        }
    own.setBrush(QPalette::Inactive, QPalette::Highlight, app.brush(QPalette::Active, QPalette::Highlight));
    own.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                 app.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(own);
    // Body cells get the active base colour through each item, because the table's own Base
    // becomes the window colour below and shows only where there are no cells.
    cellBrush_ = app.brush(QPalette::Active, QPalette::Base);
    QPalette background = own;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        auto group = static_cast<QPalette::ColorGroup>(g);
        background.setBrush(group, QPalette::Base, app.brush(group, QPalette::Window));
    }
    table_->setPalette(background);
    // The designed grids are laid out for an 8-point font: "-10.0" fits the phi column.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    // Focus given to the grid goes to the table, which handles the keys.
    setFocusProxy(table_);

    // The table's first button child is taken as its corner button; its painting and clicks are
    // handled in eventFilter.
    corner_ = table_->findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    // Every row, fixed or body, uses this one height, derived from kRowHeight.
    int rowPx = RowPixels();
    fixedColumn_->setDefaultSectionSize(rowPx);
    fixedRow_->setFixedHeight(rowPx);

    // Texts and per-column lists are sized for the starting rows_ and cols_ before Rebuild reads
    // them.
    texts_.assign(static_cast<size_t>(rows_ * cols_), QString());
    colWidth_.assign(static_cast<size_t>(cols_), kDefaultColWidth);
    colAlignment_.assign(static_cast<size_t>(cols_), 0);
    fixedAlignment_.assign(static_cast<size_t>(cols_), 0);
    ApplyScrollBars();
    Rebuild();
    // Starting size is 2000 by 1500 twips.
    resize(TwipsToPixelsX(2000), TwipsToPixelsY(1500));
}

DataGrid::~DataGrid() = default;

// ---- size ----------------------------------------------------------------------------------

void DataGrid::SetRows(int rows)
{
    // Checked before any change, so a bad count leaves the grid as it was.
    if (rows < 1 || rows > kMaxCount) Invalid();
    if (rows == rows_) return;
    // Because rows are stored one after the other, adding or dropping rows at the end leaves every
    // kept cell at its index.
    texts_.resize(static_cast<size_t>(rows * cols_));  // rows are stored one after the other
    rows_ = rows;
    // The current row may end up 0 (the fixed row) but stays in range; selection rows are kept at
    // least 1 because the selection covers body cells only.
    row_ = std::min(row_, rows_ - 1);
    int last = std::max(1, rows_ - 1);
    selStartRow_ = std::min(selStartRow_, last);
    selEndRow_ = std::min(selEndRow_, last);
    Rebuild();
}

void DataGrid::SetCols(int cols)
{
    if (cols < 1 || cols > kMaxCount) Invalid();
    if (cols == cols_) return;
    // A new column count changes each row's stride, so cells are copied to new places: going from
    // 3 columns to 2, cell (1, 1) moves from index 4 to 3 and cell (1, 2) is dropped.
    std::vector<QString> texts(static_cast<size_t>(rows_ * cols));
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            texts[static_cast<size_t>(r * cols + c)] = texts_[static_cast<size_t>(r * cols_ + c)];
    texts_ = std::move(texts);
    // Added columns get the default width and left alignment.
    colWidth_.resize(static_cast<size_t>(cols), kDefaultColWidth);
    colAlignment_.resize(static_cast<size_t>(cols), 0);
    fixedAlignment_.resize(static_cast<size_t>(cols), 0);
    cols_ = cols;
    col_ = std::min(col_, cols_ - 1);
    int last = std::max(1, cols_ - 1);
    selStartCol_ = std::min(selStartCol_, last);
    selEndCol_ = std::min(selEndCol_, last);
    Rebuild();
}

void DataGrid::Rebuild()
{
    // The table holds body cells only, one row and one column fewer than the grid.
    table_->setColumnCount(cols_ - 1);
    table_->setRowCount(rows_ - 1);
    fixedColumn_->setFixedWidth(TwipsToPixelsX(colWidth_[0]));
    for (int c = 1; c < cols_; ++c) fixedRow_->resizeSection(c - 1, TwipsToPixelsX(colWidth_[static_cast<size_t>(c)]));
    for (int r = 1; r < rows_; ++r)
        for (int c = 1; c < cols_; ++c) ShowCell(r, c);
    fixedRow_->viewport()->update();
    fixedColumn_->viewport()->update();
    if (corner_) corner_->update();
    // Recomputes header and viewport geometry so the new sizes show at once; ShowSelection then
    // reapplies the selection to the rebuilt items.
    static_cast<GridTable*>(table_)->Relayout();
    ShowSelection();
}

// ---- cells ---------------------------------------------------------------------------------

void DataGrid::CheckRow(int row) const
{
    // Row 0 is allowed here; it is the fixed row.
    if (row < 0 || row >= rows_) Invalid();
}

void DataGrid::CheckCol(int col) const
{
    if (col < 0 || col >= cols_) Invalid();
}

void DataGrid::CheckAlignment(int code)
{
    if (code < 0 || code > 2) Invalid();
}

void DataGrid::SetRow(int row)
{
    CheckRow(row);
    row_ = row;
    ShowSelection();
}

void DataGrid::SetCol(int col)
{
    CheckCol(col);
    col_ = col;
    ShowSelection();
}

QString DataGrid::TextAt(int row, int col) const
{
    // Out-of-range cells read as empty instead of throwing, since the painting code asks for them.
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return QString();
    return texts_[static_cast<size_t>(row * cols_ + col)];
}

void DataGrid::SetCellText(const QString& text)
{
    // Writes at the current cell, which may be a fixed one; ShowCell then repaints the header
    // holding it.
    texts_[static_cast<size_t>(row_ * cols_ + col_)] = text;
    ShowCell(row_, col_);
}

void DataGrid::ShowCell(int row, int col)
{
    if (row == 0 || col == 0) {
        if (row == 0 && col == 0) {
            if (corner_) corner_->update();
        } else if (row == 0) {
            fixedRow_->viewport()->update();
        } else {
            fixedColumn_->viewport()->update();
        }
        return;
    }
    QTableWidgetItem* item = table_->item(row - 1, col - 1);
    // Items are made on first need, selectable but not editable, with the cell brush.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(cellBrush_);
        table_->setItem(row - 1, col - 1, item);
    }
    item->setText(texts_[static_cast<size_t>(row * cols_ + col)]);
    item->setTextAlignment(ToQt(colAlignment_[static_cast<size_t>(col)]));
}

// ---- columns -------------------------------------------------------------------------------

int DataGrid::ColWidth(int col) const
{
    CheckCol(col);
    return colWidth_[static_cast<size_t>(col)];
}

void DataGrid::SetColWidth(int col, int twips)
{
    CheckCol(col);
    // A width of 0 is allowed and makes the column zero pixels wide.
    if (twips < 0) Invalid();
    colWidth_[static_cast<size_t>(col)] = twips;
    // Column 0 is the vertical header, so its width is the header's fixed width; other columns are
    // sections of the fixed row.
    if (col == 0)
        fixedColumn_->setFixedWidth(TwipsToPixelsX(twips));
    else
        fixedRow_->resizeSection(col - 1, TwipsToPixelsX(twips));
    static_cast<GridTable*>(table_)->Relayout();
}

int DataGrid::ColAlignment(int col) const
{
    CheckCol(col);
    return colAlignment_[static_cast<size_t>(col)];
}

void DataGrid::SetColAlignment(int col, int code)
{
    CheckCol(col);
    CheckAlignment(code);
    colAlignment_[static_cast<size_t>(col)] = code;
    ApplyColumn(col);
}

int DataGrid::FixedAlignment(int col) const
{
    CheckCol(col);
    return fixedAlignment_[static_cast<size_t>(col)];
}

void DataGrid::SetFixedAlignment(int col, int code)
{
    CheckCol(col);
    CheckAlignment(code);
    fixedAlignment_[static_cast<size_t>(col)] = code;
    if (col == 0) {
        fixedColumn_->viewport()->update();
        if (corner_) corner_->update();
    } else {
        fixedRow_->viewport()->update();
    }
}

void DataGrid::ApplyColumn(int col)
{
    // Fixed-column cells are painted with FixedAlignment, so column 0 has no items to refresh.
    if (col == 0) return;
    for (int r = 1; r < rows_; ++r) ShowCell(r, col);
}

void DataGrid::SetScrollBars(int code)
{
    // Bit 1 allows the horizontal bar and bit 2 the vertical: 0 shows none, 3 both.
    if (code < 0 || code > 3) Invalid();
    scrollBars_ = code;
    ApplyScrollBars();
}

void DataGrid::ApplyScrollBars()
{
    table_->setHorizontalScrollBarPolicy((scrollBars_ & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy((scrollBars_ & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// ---- selection -----------------------------------------------------------------------------

void DataGrid::SetSelStartRow(int row)
{
    // The selection covers body cells only, so row 0 and rows past the end are refused.
    if (row < 1 || row >= rows_) Invalid();
    selStartRow_ = row;
    ShowSelection();
}

void DataGrid::SetSelEndRow(int row)
{
    if (row < 1 || row >= rows_) Invalid();
    selEndRow_ = row;
    ShowSelection();
}

void DataGrid::SetSelStartCol(int col)
{
    if (col < 1 || col >= cols_) Invalid();
    selStartCol_ = col;
    ShowSelection();
}

void DataGrid::SetSelEndCol(int col)
{
    if (col < 1 || col >= cols_) Invalid();
    selEndCol_ = col;
    ShowSelection();
}

void DataGrid::SetSelText(const QString& text)
{
    // Without body cells there is nothing to fill; otherwise every cell between start and end is
    // filled, whichever order they were given in.
    if (rows_ < 2 || cols_ < 2) return;
    for (int r = std::min(selStartRow_, selEndRow_); r <= std::max(selStartRow_, selEndRow_); ++r)
        for (int c = std::min(selStartCol_, selEndCol_); c <= std::max(selStartCol_, selEndCol_); ++c) {
            texts_[static_cast<size_t>(r * cols_ + c)] = text;
            ShowCell(r, c);
        }
}

// The table shows our selection and current cell; its own selection rules are switched off.
void DataGrid::ShowSelection()
{
    QItemSelectionModel* sm = table_->selectionModel();
    QAbstractItemModel* model = table_->model();
    // Without body cells no model index exists, so the selection and the current index are
    // cleared.
    if (rows_ < 2 || cols_ < 2) {
        sm->clearSelection();
        sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    QModelIndex from = model->index(std::min(selStartRow_, selEndRow_) - 1, std::min(selStartCol_, selEndCol_) - 1);
    QModelIndex to = model->index(std::max(selStartRow_, selEndRow_) - 1, std::max(selStartCol_, selEndCol_) - 1);
    // ClearAndSelect replaces whatever was selected; NoUpdate moves the current index without
    // touching the selection, and a current cell on the fixed row or column leaves none.
    sm->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
    QModelIndex current = (row_ >= 1 && col_ >= 1) ? model->index(row_ - 1, col_ - 1) : QModelIndex();
    sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

// ---- scrolling -----------------------------------------------------------------------------

int DataGrid::RowPixels() const { return std::max(1, TwipsToPixelsY(kRowHeight)); }

bool DataGrid::HorizontalBarShown() const
{
    // Worked out from the column widths rather than the scroll bar, so it holds before layout: the
    // body widths are added up and compared with the room beside the fixed column inside the
    // frame.
    if (!(scrollBars_ & 1)) return false;
    int content = 0;
    for (int c = 1; c < cols_; ++c) content += TwipsToPixelsX(colWidth_[static_cast<size_t>(c)]);
    return content > width() - 2 * table_->frameWidth() - TwipsToPixelsX(colWidth_[0]);
}

// Whole body rows that fit below the fixed row; computed from the grid's own size, so it holds
// also while the grid is hidden and the table has not been laid out yet.
int DataGrid::VisibleBodyRows() const
{
    int h = height() - 2 * table_->frameWidth() - RowPixels();
    if (HorizontalBarShown()) h -= table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    // Only whole rows count: height 200, frame 1 and rows of 16 pixels leave 182, which is 11
    // rows.
    return std::max(0, h / RowPixels());
}

int DataGrid::MaxTopRow() const
{
    int body = rows_ - 1;
    // With 30 body rows and 11 visible, the top row can go up to 20, putting the last row at the
    // bottom; it is never below 1.
    return std::max(1, body - VisibleBodyRows() + 1);
}

int DataGrid::TopRow() const
{
    // Scrolling by whole items makes the bar's value the 0-based top body row; the clamp covers a
    // range that no longer fits.
    return std::clamp(table_->verticalScrollBar()->value() + 1, 1, MaxTopRow());
}

bool DataGrid::TrySetTopRow(int row)
{
    int last = MaxTopRow();
    if (row < 1 || row > last) return false;
    QScrollBar* bar = table_->verticalScrollBar();
    // The range is set here too, so a top row can be set before the table has laid itself out and
    // given the bar its range.
    if (bar->maximum() != last - 1) bar->setRange(0, last - 1);
    bar->setValue(row - 1);
    return true;
}

void DataGrid::SetTopRow(int row)
{
    if (!TrySetTopRow(row)) Invalid();
}

void DataGrid::KeyNavigate(int key)
{
    if (rows_ < 2 || cols_ < 2) return;
    // Movement starts at the current cell, or at the selection's start when the current cell is on
    // the fixed row or column.
    int r = row_ >= 1 ? row_ : selStartRow_;
    int c = col_ >= 1 ? col_ : selStartCol_;
    int page = std::max(1, VisibleBodyRows());
    switch (key) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home: c = 1; break;
    case Qt::Key_End: c = cols_ - 1; break;
    default: return;
    }
    // Moves stop at the body's edges, and the selection collapses onto the new cell.
    r = std::clamp(r, 1, rows_ - 1);
    c = std::clamp(c, 1, cols_ - 1);
    row_ = selStartRow_ = selEndRow_ = r;
    col_ = selStartCol_ = selEndCol_ = c;
    ShowSelection();
    // Auto scroll is off, so the new cell is brought into view here.
    table_->scrollTo(table_->model()->index(r - 1, c - 1));
}

// ---- clicks --------------------------------------------------------------------------------

void DataGrid::ClickCell(int row, int col)
{
    CheckRow(row);
    CheckCol(col);
    // A disabled grid, a click on the fixed row or a grid without body columns does nothing; a
    // click on the fixed column selects the first body cell of that row.
    if (!isEnabled() || row == 0 || cols_ < 2) return;
    int c = col == 0 ? 1 : col;
    row_ = selStartRow_ = selEndRow_ = row;
    col_ = selStartCol_ = selEndCol_ = c;
    ShowSelection();
    // Click is emitted after the selection is shown, so a handler reads the new cell.
    emit Click();
}

// ---- container -----------------------------------------------------------------------------

int DataGrid::Left() const { return static_cast<int>(std::lround(PixelsToTwipsX(x()))); }
// Positions and sizes are read in twips, rounded to whole twips.
int DataGrid::Top() const { return static_cast<int>(std::lround(PixelsToTwipsY(y()))); }
int DataGrid::Width() const { return static_cast<int>(std::lround(PixelsToTwipsX(width()))); }
int DataGrid::Height() const { return static_cast<int>(std::lround(PixelsToTwipsY(height()))); }
void DataGrid::SetLeft(int twips) { move(TwipsToPixelsX(twips), y()); }
void DataGrid::SetTop(int twips) { move(x(), TwipsToPixelsY(twips)); }
void DataGrid::SetWidth(int twips) { resize(TwipsToPixelsX(twips), height()); }
void DataGrid::SetHeight(int twips) { resize(width(), TwipsToPixelsY(twips)); }

void DataGrid::Move(int left, int top, int width, int height)
{
    setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void DataGrid::SetFocus() { table_->setFocus(Qt::OtherFocusReason); }

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The table covers the whole grid; the fixed row and column are its headers.
    table_->setGeometry(rect());
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(corner_);
            // The corner shows cell (0, 0) in the table's palette, and returning true replaces the
            // button's own painting.
            PaintFixedCell(p, table_->palette(), corner_->rect(), TextAt(0, 0), ToQt(fixedAlignment_[0]));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        // Mouse presses on the corner are swallowed, so it never acts as a button.
        case QEvent::MouseButtonDblClick: return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dunmor
