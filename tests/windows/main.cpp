// Window tests run in one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <exception>

namespace {

// An exception out of an event handler is a fault of the program: it fails the running test
// here instead of unwinding through the event loop.
class TestApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception out of an event handler: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "exception of an unknown kind out of an event handler";
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    QApplication::setOrganizationName("Pexor");
    QApplication::setApplicationName("Dunmor");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
