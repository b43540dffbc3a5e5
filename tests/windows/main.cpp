// Window tests run in one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pexor");
    QApplication::setApplicationName("Dunmor");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
