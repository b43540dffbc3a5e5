#include <QApplication>
#include <QLocale>
#include <QMainWindow>

#include "common/AppInfo.h"
#include "common/NumVal.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pexor");
    QApplication::setApplicationName(dunmor::kAppName);
    QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 128) dunmor::SetDecimalSeparator(point[0].toLatin1());

    QMainWindow window;
    window.setWindowTitle(dunmor::kAppFullName);
    window.resize(737, 541);
    window.show();
    return app.exec();
}
