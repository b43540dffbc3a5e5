#pragma once
// The grid control: a table of text cells whose row 0 and column 0 are fixed cells, drawn like
// headers, never scrolled away and never selected. The data grid of the edit view and the
// subpopulation table use it.
//
// The program works with it as with a cursor: Row and Col name the current cell, CellText reads
// and writes that cell's text. The selection is a separate block of body cells (SelStartRow ..
// SelEndRow, SelStartCol .. SelEndCol); moving the current cell does not move the selection and
// does not scroll. A user's click on a body cell makes it the current cell and the selection and
// raises Click; a click on the fixed cell of column 0 does the same for the first body cell of
// that row; a click on fixed row 0 does nothing. The user cannot drag a selection of several
// cells and cannot edit cells. Arrow and page keys move the current cell and the selection
// together (no Click); typed characters raise KeyPress and change nothing else.
//
// Sizes and places are in twips. Every row, fixed row 0 included, is kRowHeight twips high.
//
// Failures: writing a row, column, count, width or alignment code out of range throws
// RunError("Invalid procedure call or argument") and changes nothing. So does writing a TopRow
// that the grid cannot show at the top; TrySetTopRow answers the same question without throwing.
#include <QBrush>
#include <QString>
#include <QWidget>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace dunmor {

class GridTable;
class FixedCellHeader;

class DataGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 250;  // twips

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Rows and columns, the fixed row and column included: 1 is the fixed one alone. Shrinking
    // drops the texts of the rows or columns removed. At most 32767.
    int Rows() const { return rows_; }
    void SetRows(int rows);
    int Cols() const { return cols_; }
    void SetCols(int cols);

    // The current cell, fixed cells included (0 .. Rows - 1, 0 .. Cols - 1).
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    QString CellText() const { return TextAt(row_, col_); }
    void SetCellText(const QString& text);
    // The text of any cell, without moving the current cell ("" outside the grid).
    QString TextAt(int row, int col) const;

    // Column width in twips (0 or more).
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // Alignment codes: 0 left, 1 right, 2 centred. ColAlignment applies to a column's body
    // cells, FixedAlignment to its fixed cells (row 0; for column 0 all its cells).
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int code);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int code);
    // 0 none, 1 horizontal, 2 vertical, 3 both; a bar shows only while there is something to
    // scroll.
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int code);

    // The selected block of body cells (rows 1 .. Rows - 1, columns 1 .. Cols - 1); start and
    // end may be written in either order. With no body rows they read 1 and select nothing.
    int SelStartRow() const { return selStartRow_; }
    void SetSelStartRow(int row);
    int SelEndRow() const { return selEndRow_; }
    void SetSelEndRow(int row);
    int SelStartCol() const { return selStartCol_; }
    void SetSelStartCol(int col);
    int SelEndCol() const { return selEndCol_; }
    void SetSelEndCol(int col);
    // Writes the text into every selected cell.
    void SetSelText(const QString& text);

    // The first body row shown below the fixed row. A row can be shown at the top when it is
    // a body row and the rows from it to the last fill the visible rows (so near the end of
    // the list only the last top row that leaves no empty space is accepted); 1 always can.
    int TopRow() const;
    void SetTopRow(int row);
    bool TrySetTopRow(int row);

    // Place and size in twips, showing and focus.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width, int height);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    void SetFocus();

    // What a user's mouse click on the cell does (nothing while the grid is disabled); for
    // tests and scripted drivers.
    void ClickCell(int row, int col);

signals:
    void Click();
    void KeyPress(int keyAscii);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GridTable;
    friend class FixedCellHeader;

    int RowPixels() const;
    int VisibleBodyRows() const;
    int MaxTopRow() const;
    void CheckRow(int row) const;
    void CheckCol(int col) const;
    static void CheckAlignment(int code);
    void Rebuild();
    void ShowCell(int row, int col);
    void ApplyColumn(int col);
    void ApplyScrollBars();
    void ShowSelection();
    void KeyNavigate(int key);
    bool HorizontalBarShown() const;

    QTableWidget* table_ = nullptr;
    FixedCellHeader* fixedRow_ = nullptr;     // row 0: the table's horizontal header
    FixedCellHeader* fixedColumn_ = nullptr;  // column 0: the table's vertical header
    QWidget* corner_ = nullptr;               // cell (0, 0): the table's corner button
    int rows_ = 2;
    int cols_ = 2;
    int row_ = 1;
    int col_ = 1;
    int selStartRow_ = 1, selEndRow_ = 1, selStartCol_ = 1, selEndCol_ = 1;
    int scrollBars_ = 3;
    std::vector<QString> texts_;  // rows_ x cols_, row by row
    std::vector<int> colWidth_;
    std::vector<int> colAlignment_;
    std::vector<int> fixedAlignment_;
    QBrush cellBrush_;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dunmor
