// The test runner's answers to questions that no test answered: a failure that names the
// question, and the answer that changes nothing, at once.
#include "platform/common_dialog.h"
#include "platform/input_box.h"
#include "platform/msgbox.h"
#include "support/unexpected_questions.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// EXPECT_NONFATAL_FAILURE passes when its statement raises exactly one non-fatal failure
// containing the given text. It swallows that failure, so the test itself stays green.
TEST(UnexpectedQuestions, MessageBoxFailsTheTestAndGetsTheSafeAnswer) {
    struct Case {
        int buttons;
        int answer;
    };
    // The cases fix the choice: Cancel where the box has it, No for Yes/No, Abort for
    // Abort/Retry/Ignore, and OK when it is the lone button. vbDefaultButton2 must not sway it:
    // that row still expects vbCancel.
    for (const Case c : {Case{vbOKOnly, vbOK}, Case{vbOKCancel, vbCancel},
                         Case{vbYesNoCancel | vbDefaultButton2, vbCancel}, Case{vbYesNo, vbNo},
                         Case{vbRetryCancel, vbCancel}, Case{vbAbortRetryIgnore, vbAbort}}) {
        int answer = -1;
        // The vbQuestion icon bits are mixed in, so the answer has to come from the button bits
        // alone.
        EXPECT_NONFATAL_FAILURE(answer = MsgBox("Save changes to Mine?", c.buttons | vbQuestion),
                                "unexpected message box \"Quillfret for Windows\": \"Save "
                                "changes to Mine?\"");
        EXPECT_EQ(answer, c.answer) << "buttons " << c.buttons;
    }
}

TEST(UnexpectedQuestions, AnswererComesFirstAndItsResetBringsTheFailureBack) {
    SetMsgBoxAnswerer([](const QString&, int, const QString&) { return int(vbYes); });
    EXPECT_EQ(MsgBox("Clear the only staff?", vbYesNo), vbYes);
    // A null answerer removes the one set above, so the same question fails the test again and
    // gets vbNo.
    SetMsgBoxAnswerer(nullptr);
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox("Clear the only staff?", vbYesNo),
                            "Clear the only staff?");
    EXPECT_EQ(answer, vbNo);

    SetInputBoxAnswerer([](const QString&, const QString&, const QString&) {
        return std::optional<QString>("/usr/lib");
    });
    EXPECT_EQ(InputBox("Enter System Directory:"), "/usr/lib");
}

TEST(UnexpectedQuestions, InputBoxAndFileDialogsFailTheTestAndCancel) {
    QString typed = "unchanged";
    // The box offers "/lib" as its default text, yet the result must be empty: an unanswered box
    // counts as cancelled, not as accepted with its default.
    EXPECT_NONFATAL_FAILURE(typed = InputBox("Enter System Directory:", "Setup", "/lib"),
                            "unexpected input box \"Setup\": \"Enter System Directory:\"");
    EXPECT_EQ(typed, "");

    CommonDialog dialog;
    dialog.DialogTitle = "Open Song";
    dialog.FileName = "/tmp/keep.qf3";
    // Starts true so that the false checked below can come only from ShowOpen.
    bool chosen = true;
    EXPECT_NONFATAL_FAILURE(chosen = dialog.ShowOpen(),
                            "unexpected Open dialog \"Open Song\" for \"/tmp/keep.qf3\"");
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(dialog.FileName, "/tmp/keep.qf3");
    dialog.DialogTitle = "Save Song";
    EXPECT_NONFATAL_FAILURE(chosen = dialog.ShowSave(), "unexpected Save As dialog \"Save Song\"");
    EXPECT_FALSE(chosen);

    // The printer dialog has its own handler and, without one, answers OK: nothing to wait on.
    EXPECT_TRUE(dialog.ShowPrinter());
}
