/*
 * Checks the dialog services. The window fixture's scripted dialogs answer from their queues and
 * record each box they show. Error reports pass through them, a real message box returns the
 * button pressed, and twips convert at 15 per pixel.
 */
#include <QApplication>
#include <QTimer>
#include <QMessageBox>
#include <QAbstractButton>

#include "WindowTest.h"
#include "common/AppInfo.h"
#include "common/ErrorReport.h"
#include "platform/Twips.h"

using namespace dunmor;

namespace {

class DialogsTest : public test::WindowTest {};

TEST_F(DialogsTest, ScriptedAnswersAndRecords)
{
    dialogs().QueueAnswer(kAnswerNo);
    EXPECT_EQ(MsgBox(services().dialogs(), "Normalize?", MsgIcon::Question, MsgButtons::YesNo), kAnswerNo);
    // With the answer queue empty, the scripted box answers Yes.
    EXPECT_EQ(MsgBox(services().dialogs(), "Again?", MsgIcon::Question, MsgButtons::YesNo), kAnswerYes);
    dialogs().QueueInput(std::nullopt);
    EXPECT_FALSE(InputBox(services().dialogs(), "Name", "Create Folder", "New Folder").has_value());
    // With no input queued, the box returns its default text, and its empty title falls back to
    // the program title.
    EXPECT_EQ(InputBox(services().dialogs(), "Name", "", "x").value(), "x");
    ASSERT_EQ(dialogs().shown().size(), 4u);
    EXPECT_EQ(dialogs().shown()[0].title, kProgramTitle);
    EXPECT_EQ(dialogs().shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs().shown()[2].title, "Create Folder");
    EXPECT_TRUE(dialogs().shown()[3].input);
    EXPECT_EQ(dialogs().shown()[3].title, kProgramTitle);
}

TEST_F(DialogsTest, ErrorReportGoesThroughTheReporter)
{
    ShowError(services().dialogs(), "Clear", "Overflow", 2);
    EXPECT_EQ(dialogs().last().text, "Clear error:\r\n\r\nOverflow");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
}

TEST(RealDialogs, MessageBoxAnswersTheButtonPressed)
{
    // The real box, closed by a timer pressing No.
    QTimer::singleShot(0, [] {
        // The zero timer runs inside the box's own event loop, where the open box is found among
        // the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::No)->click();
    });
    Dialogs real;
    EXPECT_EQ(MsgBox(real, "Question?", MsgIcon::Question, MsgButtons::YesNo), kAnswerNo);
}

TEST(TwipsTest, FifteenTwipsAPixelAt96Dpi)
{
    EXPECT_DOUBLE_EQ(TwipsPerPixelX(), 15.0);
    // 11055 twips over 15 per pixel gives 737 pixels, and 10 pixels give 150 twips.
    EXPECT_EQ(TwipsToPixelsX(11055), 737);
    EXPECT_DOUBLE_EQ(PixelsToTwipsY(10), 150.0);
}

}  // namespace
