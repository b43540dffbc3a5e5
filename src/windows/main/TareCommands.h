#pragma once
// Use Tare File and Edit > Tare File, the main window's commands for the tare weights of the
// sieve stack.
#include <QObject>

class QWidget;

namespace dunmor {

class EditView;
class ViewHost;
struct SampleDoc;

class TareCommands : public QObject {
public:
    // Connects Use Tare File of the edit view and Edit > Tare File of the host's menus;
    // `window` is the main window, which the tare editor is centred over and which is disabled
    // while the editor is open.
    TareCommands(ViewHost& host, EditView& edit, SampleDoc& doc, QWidget* window);

    // Use Tare File: ticked, Edit > Tare File is enabled and run; unticked, it is disabled.
    void chkTare_Click();
    // Edit > Tare File: a fresh tare table, the tare file chosen (the stack's default file in
    // DataPath when the dialog is cancelled; created only when missing), checked against the
    // class grid, shown in the tare editor and read into the table again once it closes.
    void mnuEditTare_Click();

private:
    ViewHost& host_;
    EditView& edit_;
    SampleDoc& doc;
    QWidget* const window_;
};

}  // namespace dunmor
