// What a step and the program's fault reporter let through: the program's own failures end a
// step only; anything else is a fault that reaches the caller, and at the top is told once.
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>
#include <memory>
#include <new>
#include <stdexcept>

#include "WindowTest.h"
#include "common/AppInfo.h"
#include "common/FieldReader.h"
#include "platform/SettingsStore.h"
#include "windows/common/FaultReport.h"
#include "windows/common/Step.h"

namespace dunmor::test {
namespace {

TEST(StepTest, TheProgramsFailuresEndTheStepOnly)
{
    int done = 0;
    Step([] { throw RunError(kDivisionByZero); });
    Step([] { throw EndOfFileError(); });
    Step([] { throw NotRegularFileError(); });
    Step([] { throw DamagedSettingsError("damaged"); });
    Step([&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST(StepTest, AFaultOfTheProgramGoesOnToTheCaller)
{
    EXPECT_THROW(Step([] { throw std::logic_error("not a step's failure"); }), std::logic_error);
    EXPECT_THROW(Step([] { throw std::out_of_range("index"); }), std::out_of_range);
    EXPECT_THROW(Step([] { throw std::bad_alloc(); }), std::bad_alloc);
}

class FaultReportTest : public WindowTest {};

TEST_F(FaultReportTest, AFaultIsToldOnceAndTheEventEnds)
{
    EXPECT_TRUE(DeliverReportingFaults([] { return true; }, &services().dialogs()));
    EXPECT_TRUE(dialogs().shown().empty());

    EXPECT_FALSE(DeliverReportingFaults([]() -> bool { throw std::logic_error("index past the end"); },
                                        &services().dialogs()));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "The last command ended on an unexpected fault:\r\n\r\nindex past the end"
                                     "\r\n\r\nThe sample is still open. Save it under a new name before you go on.");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs().last().title, kProgramTitle);

    EXPECT_FALSE(DeliverReportingFaults([]() -> bool { throw 7; }, &services().dialogs()));
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_TRUE(dialogs().last().text.contains("An exception of an unknown kind"));

    // A fault while the program starts ends it: no sample is open to save.
    EXPECT_FALSE(DeliverReportingFaults([]() -> bool { throw std::logic_error("no menu bar"); },
                                        &services().dialogs(), AfterFault::Ends));
    ASSERT_EQ(dialogs().shown().size(), 3u);
    EXPECT_EQ(dialogs().last().text, "The program's start ended on an unexpected fault:\r\n\r\nno menu bar"
                                     "\r\n\r\nNothing has been entered yet. The program ends.");
}

// A button whose handler meets a fault of the program.
std::unique_ptr<QPushButton> faultyButton;

void ClickFaultyButton()
{
    const QPoint at = faultyButton->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, faultyButton->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(faultyButton.get(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, faultyButton->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(faultyButton.get(), &release);
}

TEST_F(FaultReportTest, AFaultOutOfAHandlerFailsTheTest)
{
    faultyButton = std::make_unique<QPushButton>("Faulty");
    faultyButton->resize(80, 24);
    QObject::connect(faultyButton.get(), &QPushButton::clicked, [] { throw std::logic_error("not meant"); });
    EXPECT_NONFATAL_FAILURE(ClickFaultyButton(), "exception out of an event handler: not meant");
    faultyButton.reset();
    EXPECT_TRUE(dialogs().shown().empty());
}

// While the box of one fault is up its event loop runs on: a fault in it is logged, not told
// in a second box.
class FaultInsideTheBox : public ScriptedDialogs {
public:
    int ShowMessageBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override
    {
        const int answer = ScriptedDialogs::ShowMessageBox(text, title, icon, buttons);
        nested = DeliverReportingFaults([]() -> bool { throw std::logic_error("second"); }, this);
        return answer;
    }
    bool nested = true;
};

TEST_F(FaultReportTest, AFaultWhileTellingIsNotToldAgain)
{
    FaultInsideTheBox boxes;
    EXPECT_FALSE(DeliverReportingFaults([]() -> bool { throw std::logic_error("first"); }, &boxes));
    EXPECT_FALSE(boxes.nested);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().text.contains("first"));
}

}  // namespace
}  // namespace dunmor::test
