/*
 * Checks filter parsing, default extensions and the dialog object with no user at the screen. An
 * answerer installed by a free function, not on one dialog, receives the request that ShowSave or
 * ShowOpen builds from the public fields and returns the choice. The dialog then writes that
 * choice back into the same fields, so one call's result feeds the next.
 */
#include "platform/common_dialog.h"

#include <gtest/gtest.h>

TEST(CommonDialog, FilterText) {
    // Pieces alternate between title and patterns. The fifth piece, "stray", has no patterns after
    // it, so it is dropped and two pairs remain.
    const auto pairs = ParseVbFilter("Quillfret files (*.qf3)|*.qf3|Import|*.qfx;*.txt|stray");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].first, "Import");
    EXPECT_EQ(pairs[1].second, "*.qfx;*.txt");
    // The first title already ends in its patterns and stays as it is; "Import" gets them
    // appended, with the semicolon turned into the space Qt expects.
    EXPECT_EQ(QtNameFilters("Quillfret files (*.qf3)|*.qf3|Import|*.qfx;*.txt"),
              (QStringList{"Quillfret files (*.qf3)", "Import (*.qfx *.txt)"}));
    EXPECT_TRUE(ParseVbFilter("").empty());
}

TEST(CommonDialog, DefaultExtension) {
    EXPECT_EQ(WithDefaultExt("/home/me/song", "qf3"), "/home/me/song.qf3");
    EXPECT_EQ(WithDefaultExt("/home/me/song.txt", "qf3"), "/home/me/song.txt");
    // The dot in the folder "me.d" is not taken for an extension, and the default's own leading
    // dot is not doubled.
    EXPECT_EQ(WithDefaultExt("/home/me.d/song", ".qf3"), "/home/me.d/song.qf3");
    EXPECT_EQ(WithDefaultExt("/home/me/song", ""), "/home/me/song");
    EXPECT_EQ(WithDefaultExt("", "qf3"), "");
}

TEST(CommonDialog, AnswererSeesTheRequestAndFileNameIsShared) {
    DialogRequest seen;
    SetDialogAnswerer([&](const DialogRequest& request) -> std::optional<DialogAnswer> {
        seen = request;
        // Index 2 picks "All files", yet ".qf3" is still added below: the extension comes from
        // DefaultExt, not from the chosen filter.
        return DialogAnswer{"/tmp/tabs/riff", 2};
    });
    CommonDialog dialog;
    dialog.Filter = "Quillfret (*.qf3)|*.qf3|All files|*.*";
    dialog.DefaultExt = "qf3";
    dialog.FileName = "Untitled";
    dialog.DialogTitle = "Save As";
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(seen.kind, DialogKind::Save);
    EXPECT_EQ(seen.fileName, "Untitled");
    EXPECT_EQ(seen.title, "Save As");
    // FilterIndex was not set, so this is its starting value; filters count from 1.
    EXPECT_EQ(seen.filterIndex, 1);
    EXPECT_EQ(dialog.FileName, "/tmp/tabs/riff.qf3");
    EXPECT_EQ(dialog.FileTitle(), "riff.qf3");
    EXPECT_EQ(dialog.FilterIndex, 2);

    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(seen.kind, DialogKind::Open);
    EXPECT_EQ(seen.fileName, "/tmp/tabs/riff.qf3"); // the last answer is the next start
}

TEST(CommonDialog, CancelKeepsTheFileName) {
    SetDialogAnswerer([](const DialogRequest&) { return std::optional<DialogAnswer>(); });
    CommonDialog dialog;
    dialog.FileName = "/tmp/keep.qf3";
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(dialog.FileName, "/tmp/keep.qf3");
    EXPECT_FALSE(dialog.ShowPrinter());
    EXPECT_TRUE(dialog.Cancelled());
}

TEST(CommonDialog, PrinterWithoutHandlerIsOk) {
    CommonDialog dialog;
    EXPECT_TRUE(dialog.ShowPrinter());
    EXPECT_FALSE(dialog.Cancelled());
    bool asked = false;
    SetPrinterDialogHandler([&](QWidget*, const QString&) {
        asked = true;
        return false;
    });
    // The handler's false return is what turns the earlier success into a cancel.
    EXPECT_FALSE(dialog.ShowPrinter());
    EXPECT_TRUE(asked);
}
