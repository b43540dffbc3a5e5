#pragma once
// Use Tare File and Edit > Tare File, the main window's commands for the tare weights of the
// sieve stack.
#include <QObject>

namespace dunmor {

class frmMain;
struct SampleDoc;

class TareCommands : public QObject {
public:
    // Connects Use Tare File and Edit > Tare File of `main`.
    explicit TareCommands(frmMain& main);

    // Use Tare File: ticked, Edit > Tare File is enabled and run; unticked, it is disabled.
    void chkTare_Click();
    // Edit > Tare File: a fresh tare table, the tare file chosen (the stack's default file in
    // DataPath when the dialog is cancelled; created only when missing), checked against the
    // class grid, shown in the tare editor and read into the table again once it closes.
    void mnuEditTare_Click();

private:
    frmMain& main_;
    SampleDoc& doc;
};

}  // namespace dunmor
