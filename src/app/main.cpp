#include <QLocale>
#include <locale>

#include "common/AppInfo.h"
#include "common/NumVal.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "windows/common/FaultReport.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/frmMain.h"

int main(int argc, char* argv[])
{
    dunmor::ReportingApplication app(argc, argv);
    QApplication::setOrganizationName("Pexor");
    QApplication::setApplicationName(dunmor::kAppName);
    QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 128) std::locale::global(dunmor::NumberLocale(point[0].toLatin1()));

    // The program's services, handed to the main window and by it to every other window.
    dunmor::Services services;
    app.SetDialogs(&services.dialogs());

    // Only one instance runs on a settings tree: a later start brings the running one to the
    // front and ends.
    dunmor::SingleInstance instance(dunmor::SingleInstance::DefaultLockPath(), &services.sounds);
    if (dunmor::FocusPrevInstance(instance)) return 0;

    dunmor::frmMain window(services);
    instance.Serve(&window);
    // A fault while the window loads ends the program: nothing has been entered yet.
    if (!dunmor::DeliverReportingFaults([&] { window.Form_Load(); return true; }, &services.dialogs(),
                                        dunmor::AfterFault::Ends))
        return 1;
    return app.exec();
}
