/*
 * Ends a dialog by done(), by its close box or by destruction, and checks that Form_Unload runs
 * once in total. The count lives outside the dialog, so it can still be read after the destructor
 * has run.
 */
#include "platform/unload_once_dialog.h"

#include <QCloseEvent>
#include <gtest/gtest.h>

namespace {
// Counts its unloads; the destructor unloads as the tool windows' destructors do.
class CountingDialog : public UnloadOnceDialog {
public:
    explicit CountingDialog(int* unloads) : unloads_(unloads) {}
    // The call belongs in this class's destructor: once a base destructor runs, the virtual
    // Form_Unload no longer reaches this override.
    ~CountingDialog() override { UnloadOnce(); }
    using UnloadOnceDialog::done;

private:
    void Form_Unload() override { ++*unloads_; }
    int* unloads_;
};
} // namespace

TEST(UnloadOnceDialog, TheFirstEndingUnloadsAndLaterOnesDoNot) {
    enum class End { Done, CloseBox, Destroyed };
    for (End first : {End::Done, End::CloseBox, End::Destroyed}) {
        int unloads = 0;
        {
            CountingDialog window(&unloads);
            window.show();
            if (first == End::Done)
                window.done(QDialog::Accepted);
            if (first == End::CloseBox)
                window.close();
            // Destruction has not happened yet at this point, so that case still counts 0 here and
            // 1 after the scope closes.
            EXPECT_EQ(unloads, first == End::Destroyed ? 0 : 1) << int(first);
            if (first != End::Destroyed) {
                window.show();
                window.close();
                window.done(QDialog::Rejected);
                EXPECT_EQ(unloads, 1) << int(first);
            }
        }
        EXPECT_EQ(unloads, 1) << int(first);
    }
}
