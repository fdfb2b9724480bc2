#include "tools/chords/frm_chord_wizard.h"

#include "chord_test_support.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "support/list_events.h"
#include "tools/chords/frm_chord_type_creator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using Notes = std::vector<std::pair<long long, int>>;

namespace {
struct WindowFixture : ::testing::Test {
    QTemporaryDir dir;
    fs::path root;
    std::vector<QString> asked;
    SoundRig rig;

    void SetUp() override {
        root = fs::path(dir.path().toStdString());
        SetProgramFolder(root);
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString&) {
            asked.push_back(prompt);
            return vbYes;
        });
    }
    void TearDown() override { SetMain(nullptr); }
    std::unique_ptr<frmChordWizard> Open() {
        return std::make_unique<frmChordWizard>(rig.midi, &rig.clock);
    }
    std::unique_ptr<frmChordWizard> OpenShown() {
        auto w = Open();
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        return w;
    }
    static int Row(frmChordWizard& w, const char* type) {
        return int(w.Manager().Types().indexOf(type));
    }
    static void ShowTab(frmChordWizard& w, int tab) {
        QTabBar* bar = w.SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    // A lang.qfl whose line n reads "L<n>", with the given lines replaced.
    void WriteLanguage(int lines, std::map<int, std::string> replaced = {}) {
        std::ofstream out(root / "lang.qfl", std::ios::binary);
        for (int n = 1; n <= lines; ++n)
            out << (replaced.count(n) ? replaced[n] : "L" + std::to_string(n)) << "\r\n";
    }
    std::string Labels(const frmChordWizard& w) const {
        std::string out;
        for (const QLabel* label : w.tabLabels)
            out += label->text().toStdString() + ",";
        return out;
    }
    static void Mouse(QWidget* target, QEvent::Type type, int yPixels) {
        const QPointF local(40, yPixels);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseMove ? held : Qt::MouseButtons(held),
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};
using ChordWizardWindow = WindowFixture;
} // namespace

TEST_F(ChordWizardWindow, OpensWithItsDesignedTextsAndStartValues) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Quillfret - Chord Manager");
    EXPECT_EQ(w->lblTitle->text(), "<no chord>");
    EXPECT_EQ(w->chkNotebyNote->text(), "Play Chords note by note");
    EXPECT_EQ(w->Combo1->currentText(), "Favor Open String Chords");
    EXPECT_EQ(w->lstView->currentText(), "Notation & Tab");
    EXPECT_EQ(w->nbnSlider->value(), 630);
    EXPECT_FALSE(w->picAdder->isVisibleTo(w.get()));
    EXPECT_EQ(w->txt_NewChordName->text(), "(new chord)");
    EXPECT_EQ(w->lstTypes->count(), 33);
    EXPECT_EQ(w->lstKeys->currentRow(), -1);
    EXPECT_TRUE(w->Manager().messages.percussionTrackNotice.isEmpty());
    const auto sent = rig.recorder->log;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().message, (MidiMessage{0xCE, 24, 0}));

    rig.recorder->log.clear();
    w->close();
    std::vector<MidiMessage> messages;
    for (const auto& m : rig.recorder->log)
        messages.push_back(m.message);
    EXPECT_EQ(messages, rig.SwitchOffMessages());
    w.reset(); // no second switch-off when the window goes
    EXPECT_EQ(rig.recorder->log.size(), messages.size());
}

TEST_F(ChordWizardWindow, LanguageLinesAsFarAsTheFileReaches) {
    WriteLanguage(177, {{156, "Akkorde"}, {177, "ZZZ"}});
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Quillfret - Akkorde");
    EXPECT_EQ(w->lblHeading->text(), "Akkorde");
    EXPECT_EQ(w->chkNotebyNote->text(), "ZZZ");
    EXPECT_EQ(w->Command3->text(), "L166");
    EXPECT_TRUE(w->Manager().messages.percussionTrackNotice.isEmpty());

    WriteLanguage(192);
    w = Open();
    EXPECT_EQ(w->chkNotebyNote->text(), "L178");
    EXPECT_EQ(w->Manager().messages.percussionTrackNotice, "L183");
    EXPECT_EQ(w->Manager().messages.deleteTypeEnd, "L192");
    EXPECT_EQ(w->txt_NewChordName->text(), "L173");
}

TEST_F(ChordWizardWindow, ChoosingFromTheListsCalculatesAndDraws) {
    auto w = OpenShown();
    ClickListItem(w->lstTypes, Row(*w, "Maj"));
    EXPECT_EQ(w->lstKeys->currentRow(), 0);
    EXPECT_EQ(w->lblTitle->text(), "A Maj (Open)");
    ClickListItem(w->lstKeys, 3);
    EXPECT_EQ(Labels(*w), "0,3,2,0,1,0,");
    EXPECT_EQ(w->lblTitle->text(), "C Maj (Open)");
    EXPECT_TRUE(w->shp[1][3]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->shp[1][3]->IsRed());
    EXPECT_FALSE(w->shp[5][3]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->chkKey[3]->isChecked());
    EXPECT_TRUE(w->cCheck[7]->isChecked());
    EXPECT_TRUE(w->staffImages[mnC]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->staffImages[mnCs]->isVisibleTo(w.get()));

    ChooseComboEntry(w->Combo1, 2);
    EXPECT_EQ(w->lblTitle->text(), "C Maj (All Notes)");
    EXPECT_TRUE(w->shp[5][3]->isVisibleTo(w.get()));

    // Keys move the selection and calculate; the chord shown comes back by clicking its key.
    QTest::keyClick(w->lstKeys, Qt::Key_Down);
    EXPECT_EQ(w->lblTitle->text(), "C# Maj (All Notes)");
    ClickListItem(w->lstTypes, Row(*w, "Maj"));
    EXPECT_EQ(w->lblTitle->text(), "C# Maj (All Notes)");
}

TEST_F(ChordWizardWindow, TabbingAndSwitchingPagesChooseNothing) {
    auto w = OpenShown();
    ShowTab(*w, 1);
    w->fretBoxes[0]->setText("3");
    w->txt_NewChordName->setText("mine");
    w->Command2->click();
    ClickListItem(w->lst_Chords, 0);
    ASSERT_EQ(w->lblTitle->text(), "mine (User)");
    rig.clock.Advance(5000);
    rig.recorder->log.clear();

    ShowTab(*w, 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ShowTab(*w, 1);
    ShowTab(*w, 0);
    rig.clock.Advance(5000);
    EXPECT_TRUE(rig.recorder->log.empty());
    EXPECT_EQ(w->lblTitle->text(), "mine (User)");
    EXPECT_TRUE(w->lstKeys->selectedItems().isEmpty());
    EXPECT_TRUE(w->lstTypes->selectedItems().isEmpty());

    // Clicking the user chord again after calculating another shows it again.
    ClickListItem(w->lstKeys, 3);
    ClickListItem(w->lstTypes, Row(*w, "Maj"));
    EXPECT_EQ(w->lblTitle->text(), "C Maj (Open)");
    ShowTab(*w, 1);
    ClickListItem(w->lst_Chords, 0);
    EXPECT_EQ(w->lblTitle->text(), "mine (User)");
}

TEST_F(ChordWizardWindow, EmptyTypeFolderStaysSilent) {
    fs::create_directory(root / "chords");
    fs::create_directory(root / "chordtypes");
    auto w = Open();
    rig.recorder->log.clear();
    w->lstKeys->setCurrentRow(3);
    rig.clock.Advance(5000);
    EXPECT_TRUE(rig.recorder->Notes().empty());
    EXPECT_EQ(w->lblTitle->text(), "<no chord>");
}

TEST_F(ChordWizardWindow, StrummingWithTheMouse) {
    auto w = Open();
    w->lstKeys->setCurrentRow(3);
    w->lstTypes->setCurrentRow(int(w->Manager().Types().indexOf("Maj")));
    rig.clock.Advance(5000);
    rig.recorder->log.clear();
    const long long t0 = rig.clock.Now();
    Mouse(w->Image3, QEvent::MouseButtonPress, 50 / 15);
    for (int px = 50 / 15; px <= 850 / 15; ++px)
        Mouse(w->Image3, QEvent::MouseMove, px);
    Mouse(w->Image3, QEvent::MouseButtonRelease, 850 / 15);
    EXPECT_EQ(rig.recorder->Notes(),
              (Notes{{t0, 64}, {t0, 60}, {t0, 55}, {t0, 52}, {t0, 48}, {t0, 40}, {t0, 40}}));
    EXPECT_TRUE(w->strumLines[0]->isVisibleTo(w.get())); // low E's line
    EXPECT_EQ(w->strumLines[0]->objectName(), "Line8");
    Mouse(w->Image3, QEvent::MouseMove, 11); // on a band's bound
    for (const QFrame* line : w->strumLines)
        EXPECT_FALSE(line->isVisibleTo(w.get()));
}

namespace {
// A picture button: no words, whatever the language, and its tool tip.
void ExpectPictureButton(const QToolButton* button, const char* tip) {
    EXPECT_TRUE(button->text().isEmpty()) << tip;
    EXPECT_FALSE(button->icon().isNull()) << tip;
    EXPECT_EQ(button->toolTip(), tip);
}
} // namespace

TEST_F(ChordWizardWindow, UserChordEditorAndList) {
    auto w = Open();
    ExpectPictureButton(w->Command2, "Save this Chord");
    ExpectPictureButton(w->cmd_Delete, "Delete Selected Chord");
    w->fretBoxes[5]->setText("7"); // typed: refused and set back to 0
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], " High E ");
    EXPECT_EQ(w->fretBoxes[5]->text(), "0");
    EXPECT_FALSE(w->shp2[5][0]->isHidden()); // on a tab not shown
    w->fretBoxes[0]->setText("");
    EXPECT_FALSE(w->shp2[0][7]->isHidden());
    EXPECT_TRUE(w->shp2[0][0]->isHidden());
    w->txt_NewChordName->setText("mine");
    asked.clear();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<QString>{" 'mine' "});
    EXPECT_EQ(w->txt_NewChordName->text(), "(new chord)");
    EXPECT_EQ(w->fretBoxes[0]->text(), "");
    ASSERT_EQ(w->lst_Chords->count(), 1);

    w->Manager().Sound().noteByNote = false;
    rig.recorder->log.clear();
    w->lst_Chords->setCurrentRow(0);
    EXPECT_EQ(w->lblTitle->text(), "mine (User)");
    EXPECT_EQ(Labels(*w), " ,0,0,0,0,0,");
    EXPECT_EQ(rig.recorder->Notes().size(), 5u);

    w->txt_Find->setText("x");
    EXPECT_EQ(w->lst_Chords->count(), 0);
    w->txt_Find->setText("MI");
    EXPECT_EQ(w->lst_Chords->count(), 1);

    // Deleting the chosen chord, answered Yes.
    ASSERT_TRUE(fs::exists(root / "chords" / "mine"));
    w->lst_Chords->setCurrentRow(0);
    asked.clear();
    QTest::mouseClick(w->cmd_Delete, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(w->lst_Chords->count(), 0);
    EXPECT_FALSE(fs::exists(root / "chords" / "mine"));
}

TEST_F(ChordWizardWindow, ScrollingTheIntervalsAndTheAdditionPanel) {
    auto w = OpenShown();
    w->VScroll1->setValue(6);
    EXPECT_EQ(w->intervalPanel->y(), -133);
    const QWidget* view = w->intervalPanel->parentWidget();
    const QRect major13 = w->cCheck[21]->geometry().translated(w->intervalPanel->pos());
    EXPECT_TRUE(QRect(QPoint(0, 0), view->size()).contains(major13)) << major13.y();

    FakeHost host;
    host.doc.ResetToNewDocument();
    SetMain(&host);
    ChooseComboEntry(w->lstView, 1);
    EXPECT_TRUE(w->picAdder->isVisibleTo(w.get()));
    w->lstKeys->setCurrentRow(3);
    w->lstTypes->setCurrentRow(int(w->Manager().Types().indexOf("Maj")));
    w->Image10->click();
    EXPECT_EQ(host.doc.NoteGrid.Get(0, 4), "3");
    w->Image9->click();
    EXPECT_EQ(host.calls.back(), "key 39 0");
    ChooseComboEntry(w->lstView, 0);
    EXPECT_FALSE(w->picAdder->isVisibleTo(w.get()));
}

TEST_F(ChordWizardWindow, NewChordTypeDialogSavesThroughTheManager) {
    WriteLanguage(152, {{149, "Neuer Typ"}, {152, "Typ"}});
    auto w = Open();
    frmChordTypeCreator dialog(w.get());
    ExpectPictureButton(dialog.Command1, "Save this Chord Type");
    ExpectPictureButton(dialog.Command2, "Cancel");
    EXPECT_EQ(dialog.windowTitle(), "Neuer Typ");
    EXPECT_EQ(dialog.txtName->text(), "Typ");
    EXPECT_EQ(dialog.cCheck[9]->text(), "Major 6th / Diminshed 7th");
    EXPECT_EQ(dialog.txtName->maxLength(), 12);
    dialog.Save = [&](const QString& n, const QString& m) { w->SaveChordType(n, m); };
    dialog.cCheck[4]->setChecked(true);
    dialog.cCheck[7]->setChecked(true);
    dialog.txtName->setText("x1");
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    std::ifstream in(root / "chordtypes" / "x1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0000100100000000000000\r\n");
    EXPECT_EQ(w->lstTypes->findItems("x1", Qt::MatchExactly).size(), 1);

    frmChordTypeCreator bad(w.get());
    bad.Save = [&](const QString& n, const QString& m) { w->SaveChordType(n, m); };
    bad.txtName->setText("../evil");
    asked.clear();
    QTest::mouseClick(bad.Command1, Qt::LeftButton);
    EXPECT_EQ(bad.result(), QDialog::Accepted); // closes after the failure message
    EXPECT_EQ(asked, std::vector<QString>{""}); // line 187, not in this language file
    EXPECT_FALSE(fs::exists(root / "evil"));

    frmChordTypeCreator cancelled(w.get());
    cancelled.Save = [&](const QString& n, const QString& m) { w->SaveChordType(n, m); };
    cancelled.txtName->setText("x2");
    cancelled.show();
    QTest::mouseClick(cancelled.Command2, Qt::LeftButton);
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(root / "chordtypes" / "x2"));
}

TEST_F(ChordWizardWindow, DiagramsAndStaffDrawTheirRowsWhereTheDotsAndHeadsSit) {
    auto w = Open();
    auto px = [](int twips) { return int(std::lround(twips / 15.0)); };
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);

    // The preview: its open-string dots above the nut, the nut between them and fret 1's dots.
    QWidget* preview = w->shp2[0][0]->parentWidget();
    const QImage board = preview->grab().toImage();
    const int between = px(480 + 120) + px(255) / 2; // halfway from low E to A
    const int openRow = px(120) + px(255) / 2;
    EXPECT_EQ(board.pixel(between, px(120 + 240)), black) << "the nut under the open strings";
    EXPECT_EQ(board.pixel(between, openRow), white) << "no line through the open-string dots";
    EXPECT_EQ(board.pixel(between, px(120 + 240 * 2)), black) << "fret 1 under its dots";
    EXPECT_EQ(board.pixel(between, openRow + px(240)), white);

    // The staff: heads on lines (E, G, B, D) centre on a line, heads in spaces (F, A, C) between.
    QWidget* staffBox = w->staffImages[mnE]->parentWidget();
    const QImage staff = staffBox->grab().toImage();
    const int x = px(300); // left of the heads and sharps
    for (StaffImage head : {mnE, mnG, mnB, mnD}) {
        const int y = w->staffImages[head]->geometry().center().y();
        const bool onLine = staff.pixel(x, y) == black || staff.pixel(x, y - 1) == black;
        EXPECT_TRUE(onLine) << "head " << int(head) << " at y " << y;
    }
    for (StaffImage head : {mnF, mnA, mnC}) {
        const int y = w->staffImages[head]->geometry().center().y();
        EXPECT_EQ(staff.pixel(x, y), white) << "head " << int(head) << " at y " << y;
    }
}
