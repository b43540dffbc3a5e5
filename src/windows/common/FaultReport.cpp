/*
 * Turns an exception that escapes an event into a log line and at most one message box, and makes
 * that event count as unhandled. ReportingApplication sends every notify through
 * DeliverReportingFaults with the Dialogs given by SetDialogs. Until SetDialogs is called, faults
 * are only logged.
 */
#include "windows/common/FaultReport.h"

#include <QtGlobal>
#include <exception>

#include "common/AppInfo.h"
#include "platform/Dialogs.h"

namespace dunmor {

namespace {

void Tell(const QString& what, Dialogs* dialogs, AfterFault after)
{
    // Logged first, so a fault is recorded even when no box follows.
    qCritical("Unexpected fault: %s", qUtf8Printable(what));
    static bool telling = false;
    if (!dialogs || telling) return;
    // The guard clears the flag on every way out of Tell, including an exception out of MsgBox. A
    // fault raised by events that run while the box is up therefore gets no second box.
    struct Telling {
        Telling() { telling = true; }
        ~Telling() { telling = false; }
    } whileTelling;
    const bool goesOn = after == AfterFault::GoesOn;
    const QString ended = goesOn ? "The last command ended on an unexpected fault:"
                                 : "The program's start ended on an unexpected fault:";
    const QString next = goesOn ? "The sample is still open. Save it under a new name before you go on."
                                : "Nothing has been entered yet. The program ends.";
    MsgBox(*dialogs, ended + "\r\n\r\n" + what + "\r\n\r\n" + next, MsgIcon::Exclamation, MsgButtons::OK,
           kProgramTitle);
}

}  // namespace

bool DeliverReportingFaults(const std::function<bool()>& deliver, Dialogs* dialogs, AfterFault after)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        Tell(QString::fromUtf8(e.what()), dialogs, after);
    } catch (...) {
        Tell("An exception of an unknown kind", dialogs, after);
    }
    // Reached only after a caught exception, so the event counts as not handled.
    return false;
}

bool ReportingApplication::notify(QObject* receiver, QEvent* event)
{
    // No AfterFault is passed, so a fault during any event is told as one after which the sample
    // stays open.
    return DeliverReportingFaults([&] { return QApplication::notify(receiver, event); }, dialogs_);
}

}  // namespace dunmor
