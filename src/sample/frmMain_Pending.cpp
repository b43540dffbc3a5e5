// Parts of the main window that belong to views and windows still to come. Each does what
// the controls of the shell allow now; the view or window that comes later fills it in.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "sample/frmMain.h"

namespace dunmor {

void frmMain::PlotSpline() {}

// filled by the analysis view: selects opLN, opDunfra or opDunmor after imodel.
void frmMain::SelectModelOption() {}

// filled by the analysis view: the complete refit, which redraws the table and the graph.
void frmMain::Fit() {}

// filled by the analysis view: switches to the analysis frame and fits the sample.
void frmMain::Calculate() {}


}  // namespace dunmor
