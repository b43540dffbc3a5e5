#include "windows/common/FaultReport.h"

#include <QtGlobal>
#include <exception>

#include "common/AppInfo.h"
#include "platform/Dialogs.h"

namespace dunmor {

namespace {

void Tell(const QString& what, Dialogs* dialogs)
{
    qCritical("Unexpected fault: %s", qUtf8Printable(what));
    static bool telling = false;
    if (!dialogs || telling) return;
    struct Telling {
        Telling() { telling = true; }
        ~Telling() { telling = false; }
    } whileTelling;
    MsgBox(*dialogs,
           "The last command ended on an unexpected fault:\r\n\r\n" + what +
               "\r\n\r\nThe sample is still open. Save it under a new name before you go on.",
           MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
}

}  // namespace

bool DeliverReportingFaults(const std::function<bool()>& deliver, Dialogs* dialogs)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        Tell(QString::fromUtf8(e.what()), dialogs);
    } catch (...) {
        Tell("An exception of an unknown kind", dialogs);
    }
    return false;
}

bool ReportingApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverReportingFaults([&] { return QApplication::notify(receiver, event); }, dialogs_);
}

}  // namespace dunmor
