#pragma once
// The program's one reporter of faults. An exception that no handler meets (a fault of the
// program, not one of the failures the program reports itself as RunError) ends the event it
// came out of: it is logged and told once in a box, and the program goes on with the
// document as it was, so that the user can still save what was entered.
#include <QApplication>
#include <functional>

namespace dunmor {

class Dialogs;

// What follows a fault: the program goes on with the sample open, or it ends (a fault while it
// starts, before anything was entered).
enum class AfterFault { GoesOn, Ends };

// Runs deliver and gives its answer. An exception out of it is logged and told in one box
// through dialogs, and the answer is false. While that box is up, a further fault is logged
// only; without dialogs every fault is logged only.
bool DeliverReportingFaults(const std::function<bool()>& deliver, Dialogs* dialogs,
                            AfterFault after = AfterFault::GoesOn);

// The program's application: every event is delivered through DeliverReportingFaults.
class ReportingApplication : public QApplication {
public:
    ReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    void SetDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* dialogs_ = nullptr;
};

}  // namespace dunmor
