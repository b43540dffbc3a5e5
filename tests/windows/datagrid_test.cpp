#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "WindowTest.h"
#include "common/RunError.h"
#include "platform/DataGrid.h"
#include "platform/Twips.h"

using namespace dunmor;

namespace {

class DataGridTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        host_ = std::make_unique<QWidget>();
        host_->resize(800, 600);
        grid_ = new DataGrid(host_.get());
        grid_->setObjectName("gridData");
        QObject::connect(grid_, &DataGrid::Click, [this] { ++clicks_; });
        QObject::connect(grid_, &DataGrid::KeyPress, [this](int key) { keys_.push_back(key); });
    }

    // The data grid as the edit view fills it: phi labels in column 0, weights in column 1.
    void FillClasses(int classes)
    {
        DataGrid& g = *grid_;
        g.Move(120, 1980, 1575, 4395);
        g.SetRow(0);
        g.SetCol(0);
        g.SetColWidth(0, 460);
        g.SetFixedAlignment(0, 1);
        g.SetCellText("Phi ");
        g.SetRows(classes + 1);
        for (int i = 1; i <= classes; ++i) {
            g.SetRow(i);
            g.SetCellText(QString::number(-10 + 0.5 * (i - 1), 'f', 1));
        }
        g.SetCol(1);
        g.SetRow(0);
        g.SetFixedAlignment(1, 1);
        g.SetColWidth(1, g.Width() - g.ColWidth(0) - 300);
        g.SetColAlignment(1, 1);
        g.SetCellText("Wt ");
        for (int i = 1; i <= classes; ++i) {
            g.SetRow(i);
            g.SetCellText(QString::number(i, 'f', 3));
        }
        g.SetScrollBars(2);
    }

    void ShowHost()
    {
        host_->show();
        QApplication::processEvents();
    }

    QTableWidget* table() { return grid_->findChild<QTableWidget*>(); }

    static void Send(QWidget* target, QEvent::Type type, QPoint at)
    {
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    // A mouse click on a body cell (row, col >= 1), pressed and released where given.
    void MouseOnCell(int row, int col, int releaseRow = -1, int releaseCol = -1)
    {
        QTableWidget* t = table();
        QPoint press = t->visualRect(t->model()->index(row - 1, col - 1)).center();
        QPoint release = releaseRow < 0 ? press
                                        : t->visualRect(t->model()->index(releaseRow - 1, releaseCol - 1)).center();
        Send(t->viewport(), QEvent::MouseButtonPress, press);
        Send(t->viewport(), QEvent::MouseButtonRelease, release);
    }
    void MouseOnHeader(QHeaderView* header, int section)
    {
        QPoint at = header->orientation() == Qt::Vertical
                        ? QPoint(header->width() / 2, header->sectionViewportPosition(section) + 5)
                        : QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2);
        Send(header->viewport(), QEvent::MouseButtonPress, at);
        Send(header->viewport(), QEvent::MouseButtonRelease, at);
    }
    void Key(int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(table(), &press);
    }

    std::unique_ptr<QWidget> host_;
    DataGrid* grid_ = nullptr;
    int clicks_ = 0;
    std::vector<int> keys_;
};

TEST_F(DataGridTest, CellsAreReachedThroughTheCurrentCellFixedCellsIncluded)
{
    FillClasses(51);
    DataGrid& g = *grid_;
    EXPECT_EQ(g.Rows(), 52);
    EXPECT_EQ(g.Cols(), 2);
    g.SetRow(0);
    g.SetCol(0);
    EXPECT_EQ(g.CellText(), "Phi ");
    g.SetRow(51);
    EXPECT_EQ(g.CellText(), "15.0");
    g.SetCol(1);
    EXPECT_EQ(g.CellText(), "51.000");
    EXPECT_EQ(g.TextAt(0, 1), "Wt ");
    EXPECT_EQ(g.TextAt(60, 1), "");
    // Only the body cells are table cells; the fixed ones stay out of it.
    ASSERT_EQ(table()->rowCount(), 51);
    ASSERT_EQ(table()->columnCount(), 1);
    EXPECT_EQ(table()->item(50, 0)->text(), "51.000");

    // Fewer rows: the texts that remain stay, the current cell and selection move inside.
    g.SetSelStartRow(40);
    g.SetSelEndRow(45);
    g.SetRows(27);
    EXPECT_EQ(g.Row(), 26);
    EXPECT_EQ(g.SelStartRow(), 26);
    EXPECT_EQ(g.SelEndRow(), 26);
    EXPECT_EQ(g.TextAt(26, 0), "2.5");
    g.SetRows(30);
    EXPECT_EQ(g.TextAt(27, 0), "");
    EXPECT_EQ(g.TextAt(27, 1), "");
    // A sample without classes: the fixed row alone.
    g.SetRows(1);
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(g.TextAt(0, 0), "Phi ");
    g.SetSelText("lost");  // nothing selected, nothing written
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_NO_THROW(g.SetTopRow(1));
}

TEST_F(DataGridTest, RefusesValuesOutOfRange)
{
    FillClasses(26);
    DataGrid& g = *grid_;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"row -1", [&] { g.SetRow(-1); }},
        {"row Rows", [&] { g.SetRow(27); }},
        {"col Cols", [&] { g.SetCol(2); }},
        {"no rows", [&] { g.SetRows(0); }},
        {"too many rows", [&] { g.SetRows(32768); }},
        {"no cols", [&] { g.SetCols(0); }},
        {"negative width", [&] { g.SetColWidth(1, -1); }},
        {"width of a missing column", [&] { g.SetColWidth(2, 100); }},
        {"alignment 3", [&] { g.SetColAlignment(1, 3); }},
        {"fixed alignment -1", [&] { g.SetFixedAlignment(0, -1); }},
        {"scroll bars 4", [&] { g.SetScrollBars(4); }},
        {"selecting the fixed row", [&] { g.SetSelStartRow(0); }},
        {"selecting past the end", [&] { g.SetSelEndRow(27); }},
        {"selecting the fixed column", [&] { g.SetSelStartCol(0); }},
        {"top row 0", [&] { g.SetTopRow(0); }},
        {"clicking outside", [&] { g.ClickCell(27, 1); }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        try {
            write();
            ADD_FAILURE() << "accepted";
        } catch (const RunError& e) {
            EXPECT_EQ(e.Description(), kInvalidCall);
        }
    }
    // Nothing changed.
    EXPECT_EQ(g.Rows(), 27);
    EXPECT_EQ(g.ColWidth(1), 1575 - 460 - 300);
    EXPECT_EQ(g.ColAlignment(1), 1);
    EXPECT_EQ(g.SelStartRow(), 1);
}

TEST_F(DataGridTest, SelTextWritesTheSelectedBlockOnlyAndTheCurrentCellMovesApart)
{
    FillClasses(51);
    DataGrid& g = *grid_;
    // Weight entry: the class selected, the current cell on its phi label.
    g.SetSelStartRow(5);
    g.SetSelEndRow(5);
    g.SetRow(5);
    g.SetCol(0);
    EXPECT_EQ(g.CellText(), "-8.0");
    g.SetSelText("12.000");
    EXPECT_EQ(g.TextAt(5, 1), "12.000");
    EXPECT_EQ(g.TextAt(5, 0), "-8.0");
    EXPECT_EQ(g.TextAt(6, 1), "6.000");
    EXPECT_EQ(g.SelStartRow(), 5);
    EXPECT_EQ(g.SelStartCol(), 1);

    // A block written end first covers the same rows; the table shows the same block.
    g.SetSelStartRow(8);
    g.SetSelEndRow(6);
    g.SetSelText("0.000");
    for (int r : {6, 7, 8}) EXPECT_EQ(g.TextAt(r, 1), "0.000") << r;
    EXPECT_EQ(g.TextAt(5, 1), "12.000");
    EXPECT_EQ(g.TextAt(9, 1), "9.000");
    QModelIndexList shown = table()->selectionModel()->selectedIndexes();
    ASSERT_EQ(shown.size(), 3);
    for (const QModelIndex& i : shown) EXPECT_TRUE(i.row() >= 5 && i.row() <= 7 && i.column() == 0);
}

TEST_F(DataGridTest, TopRowTakesOnlyRowsThatCanBeShownAtTheTop)
{
    FillClasses(51);
    ShowHost();
    DataGrid& g = *grid_;
    QTableWidget* t = table();
    int visible = t->viewport()->height() / TwipsToPixelsY(DataGrid::kRowHeight);
    ASSERT_GT(visible, 10);
    int last = 51 - visible + 1;  // the rows from here to the end just fill the grid
    EXPECT_EQ(g.TopRow(), 1);
    g.SetTopRow(last);
    QApplication::processEvents();
    EXPECT_EQ(g.TopRow(), last);
    // The view really shows it as its first whole row, and ends with the last class.
    EXPECT_GE(t->rowViewportPosition(last - 1), 0);
    EXPECT_LT(t->rowViewportPosition(last - 2), 0);
    EXPECT_EQ(t->rowAt(t->viewport()->height() - 1), 50);
    EXPECT_THROW(g.SetTopRow(last + 1), RunError);
    EXPECT_FALSE(g.TrySetTopRow(0));
    EXPECT_EQ(g.TopRow(), last);

    // The edit view's margin scrolling: a step that the grid refuses shrinks toward 0.
    auto scrollFor = [&](int selected) {
        int off = selected - g.TopRow();
        int vis = g.Height() / 250;
        int step = 0;
        if (off > vis - 4) step = std::max(off - vis + 4, 4);
        if (off < 3) step = std::min(off - 3, -3);
        while (!g.TrySetTopRow(g.TopRow() + step)) step += step > 0 ? -1 : 1;
    };
    g.SetTopRow(1);
    scrollFor(15);  // near the bottom: on by at least 4
    EXPECT_EQ(g.TopRow(), 5);
    scrollFor(50);  // beyond what can be shown: as far as the grid goes
    EXPECT_EQ(g.TopRow(), last);
    g.SetTopRow(3);
    scrollFor(3);  // near the top: back by at most 3, here only 2
    EXPECT_EQ(g.TopRow(), 1);

    // A grid tall enough for every row shows only row 1 at the top.
    g.SetHeight(14000);
    QApplication::processEvents();
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_FALSE(g.TrySetTopRow(2));
}

TEST_F(DataGridTest, TopRowWrittenWhileHiddenIsShownOnceVisible)
{
    FillClasses(51);
    grid_->hide();
    ShowHost();
    grid_->SetTopRow(20);
    EXPECT_EQ(grid_->TopRow(), 20);
    grid_->show();
    QApplication::processEvents();
    EXPECT_EQ(grid_->TopRow(), 20);
    EXPECT_EQ(table()->rowAt(0), 19);
}

TEST_F(DataGridTest, MouseClicksSelectOneCellAndRaiseClick)
{
    FillClasses(51);
    ShowHost();
    DataGrid& g = *grid_;
    g.SetTopRow(5);
    MouseOnCell(7, 1);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.SelStartRow(), 7);
    EXPECT_EQ(g.SelEndRow(), 7);
    EXPECT_EQ(g.SelStartCol(), 1);
    EXPECT_EQ(g.TopRow(), 5);  // a click does not scroll

    // The phi label of a class selects that class's weight cell.
    MouseOnHeader(table()->verticalHeader(), 11);  // row 12
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(g.SelStartRow(), 12);
    EXPECT_EQ(g.SelStartCol(), 1);
    EXPECT_EQ(g.Col(), 1);

    // The fixed row, a press moved off its cell and a disabled grid do nothing.
    MouseOnHeader(table()->horizontalHeader(), 0);
    MouseOnCell(8, 1, 9, 1);
    g.setEnabled(false);
    g.ClickCell(10, 1);
    g.setEnabled(true);
    g.ClickCell(0, 1);
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(g.SelStartRow(), 12);
}

TEST_F(DataGridTest, TypedKeysRaiseKeyPressAndArrowsMoveTheSelection)
{
    FillClasses(51);
    ShowHost();
    DataGrid& g = *grid_;
    g.ClickCell(4, 1);
    clicks_ = 0;
    Key(Qt::Key_5, "5");
    Key(Qt::Key_Return, "\r");
    Key(Qt::Key_A, "a");  // no search for a matching cell
    EXPECT_EQ(keys_, (std::vector<int>{'5', 13, 'a'}));
    EXPECT_EQ(g.SelStartRow(), 4);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(g.SelStartRow(), 5);
    EXPECT_EQ(g.SelEndRow(), 5);
    EXPECT_EQ(g.Row(), 5);
    Key(Qt::Key_Left);  // stays out of the fixed column
    EXPECT_EQ(g.SelStartCol(), 1);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(g.SelStartRow(), 51);
    EXPECT_EQ(table()->rowAt(table()->viewport()->height() - 1), 50);  // kept in view
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(keys_.size(), 3u);
}

TEST_F(DataGridTest, WidthsAlignmentsScrollBarsAndPlaceInTwips)
{
    FillClasses(26);
    DataGrid& g = *grid_;
    EXPECT_EQ(g.Left(), 120);
    EXPECT_EQ(g.Top(), 1980);
    EXPECT_EQ(g.Width(), 1575);
    EXPECT_EQ(g.Height(), 4395);
    EXPECT_EQ(g.geometry(), QRect(8, 132, 105, 293));
    EXPECT_EQ(g.ColWidth(0), 460);
    EXPECT_EQ(table()->verticalHeader()->width(), TwipsToPixelsX(460));
    EXPECT_EQ(table()->horizontalHeader()->sectionSize(0), TwipsToPixelsX(815));
    EXPECT_EQ(table()->item(3, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    g.SetColAlignment(1, 2);
    EXPECT_EQ(table()->item(3, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(table()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(table()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    g.SetScrollBars(0);
    EXPECT_EQ(table()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    g.SetLeft(300);
    g.SetHeight(6500);
    EXPECT_EQ(g.Left(), 300);
    EXPECT_EQ(g.Top(), 1980);
    EXPECT_EQ(g.Height(), 6495);  // whole pixels: 433 of 15 twips
    g.SetVisible(false);
    EXPECT_FALSE(g.Visible());
    g.SetVisible(true);
    EXPECT_TRUE(g.Visible());
    ShowHost();
    host_->activateWindow();
    g.SetFocus();
    QApplication::processEvents();
    if (QApplication::activeWindow() == host_.get()) {
        EXPECT_TRUE(table()->hasFocus());
    }
}

// The subpopulation table: 5 rows x 8 columns, cells picked by the user for editing, a cell of
// an empty column selected by the program.
TEST_F(DataGridTest, ServesTheSubpopulationTable)
{
    DataGrid& g = *grid_;
    g.Move(0, 0, 6600, 1400);
    g.SetRows(5);
    g.SetCols(8);
    g.SetColWidth(0, 1000);
    const char* heads[] = {"Subpop.", "Mode (phi)", "Dispersion", "Shift", "Fraction"};
    g.SetCol(0);
    for (int r = 0; r < 5; ++r) {
        g.SetRow(r);
        g.SetCellText(heads[r]);
    }
    g.SetRow(0);
    for (int c = 1; c <= 7; ++c) {
        g.SetCol(c);
        g.SetCellText(c == 7 ? QString("Ave.") : QString::number(c));
    }
    for (int c = 0; c <= 7; ++c) g.SetFixedAlignment(c, 2);
    for (int c = 1; c <= 7; ++c) g.SetColAlignment(c, 1);
    g.SetRow(2);
    g.SetCol(1);
    g.SetCellText("1.25");
    ShowHost();

    QString entry;
    QObject::connect(&g, &DataGrid::Click, [&] { entry = g.CellText(); });
    MouseOnCell(2, 1);
    EXPECT_EQ(entry, "1.25");
    EXPECT_EQ(g.SelStartRow(), 2);
    EXPECT_EQ(g.SelStartCol(), 1);
    MouseOnCell(4, 7);
    EXPECT_EQ(g.SelStartRow(), 4);
    EXPECT_EQ(g.SelStartCol(), 7);
    EXPECT_EQ(entry, "");
    // Add: row 1 of the first empty column (the seventh with six subpopulations).
    g.SetSelStartRow(1);
    g.SetSelEndRow(1);
    g.SetSelStartCol(7);
    g.SetSelEndCol(7);
    EXPECT_EQ(g.SelStartCol(), 7);
    EXPECT_EQ(g.TextAt(0, 7), "Ave.");
    EXPECT_EQ(g.FixedAlignment(7), 2);
}

}  // namespace
