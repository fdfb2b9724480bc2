#include "tools/scales/frm_scale_wizard.h"

#include "manual_clock.h"
#include "scales_fixture.h"
#include "support/list_events.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
class ScaleWindowTest : public ProgramFolderTest {
protected:
    void WriteLanguage(int lines) {
        QByteArray bytes;
        for (int n = 1; n <= lines; ++n)
            bytes += "L" + QByteArray::number(n) + "\r\n";
        Write(In("lang.qfl"), bytes);
    }
    std::unique_ptr<frmScaleWizard> Open() {
        return std::make_unique<frmScaleWizard>(midi.out, &clock);
    }
    static int Row(const QListWidget& list, const QString& name) {
        const auto items = list.findItems(name, Qt::MatchExactly);
        return items.isEmpty() ? -1 : list.row(items[0]);
    }
    static QStringList LowLabels(frmScaleWizard& w) {
        QStringList texts;
        for (auto* label : w.noteLabels[0])
            texts.append(label->text());
        return texts;
    }
    ManualTimerClock clock;
    ClockedMidi midi;
};
} // namespace

TEST_F(ScaleWindowTest, FirstOpeningListsTheBuiltInScalesWithNothingChosen) {
    auto window = Open();
    EXPECT_EQ(window->scType->count(), 36);
    EXPECT_EQ(window->scaleList->ListIndex(), -1);
    EXPECT_EQ(window->keyList->ListIndex(), -1);
    EXPECT_EQ(window->ScKey->count(), 12);
    EXPECT_EQ(LowLabels(*window), QStringList(5, ""));
    EXPECT_EQ(window->Command3->text(), "LH");
    EXPECT_EQ(window->windowTitle(), "Quillfret - Scale Manager");
}

TEST_F(ScaleWindowTest, AScaleChosenFirstShowsInAAndItsNotesSound) {
    auto window = Open();
    window->show();
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_Tab); // the key list gets the focus: no key chosen
    EXPECT_EQ(window->keyList->ListIndex(), -1);
    ClickListItem(window->scType, Row(*window->scType, "Major"));
    EXPECT_EQ(window->keyList->Text(), "A");
    ASSERT_EQ(window->ScKey->selectedItems().size(), 1);
    EXPECT_EQ(window->ScKey->selectedItems()[0]->text(), "A");
    EXPECT_EQ(LowLabels(*window), (QStringList{"5", "7", "9", "", ""}));

    midi.Clear();
    window->NoteLabel_Click(0, 0);
    EXPECT_EQ(midi.Messages(), (std::vector<MidiMessage>{{0x9E, 45, 127}}));
    // Another key shifts the scale shown.
    ClickListItem(window->ScKey, int(ScaleKeys().indexOf("C")));
    EXPECT_EQ(LowLabels(*window), (QStringList{"8", "10", "12", "", ""}));

    // Closing within the stopper's two seconds switches the note off at once.
    midi.Clear();
    window->close();
    EXPECT_EQ(midi.Messages(), SwitchOffMessages());
}

TEST_F(ScaleWindowTest, ViewSwitchAndHighlight) {
    auto window = Open();
    window->Command3_Click();
    EXPECT_EQ(window->Command3->text(), "RH");
    EXPECT_TRUE(window->Logic().board.LeftHanded());
    window->NoteLabel_MouseMove(2, 1);
    EXPECT_EQ(window->noteLabels[2][1]->palette().color(QPalette::WindowText), QColor(Qt::red));
    window->Picture2_MouseMove();
    EXPECT_EQ(window->noteLabels[2][1]->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(ScaleWindowTest, ANewScaleFromTheEntryBoxes) {
    auto window = Open();
    window->show();
    const auto type = [&](int s, int k, const char* text) {
        QComboBox* box = window->entryBoxes[s][k];
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    type(0, 4, "5"); // bottom row: low E
    type(5, 0, "0"); // top row: high E
    window->Txt_flname->setText("t");
    window->Command1_Click();
    EXPECT_EQ(Bytes(In("scales/t")), "99995" + QByteArray(20, '9') + "09999\r\n");
    EXPECT_EQ(window->scType->count(), 37);
    EXPECT_EQ(window->entryBoxes[0][4]->currentText(), "-");
    EXPECT_EQ(window->Txt_flname->text(), "(new scale)");
    EXPECT_EQ(window->scaleList->ListIndex(), -1);

    // A refused entry keeps what was typed.
    type(1, 1, "7");
    window->Command1_Click();
    EXPECT_EQ(window->entryBoxes[1][1]->currentText(), "7");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Error");
}

TEST_F(ScaleWindowTest, DeleteTakesTheSelectedScaleOnly) {
    auto window = Open();
    window->Command2_Click();
    EXPECT_EQ(window->scType->count(), 36);
    window->scaleList->SetListIndex(0);
    const QString first = window->scaleList->FileName();
    window->Command2_Click();
    EXPECT_EQ(window->scType->count(), 35);
    EXPECT_FALSE(std::filesystem::exists(In("scales") / first.toStdString()));
}

TEST_F(ScaleWindowTest, AShortLanguageFileSetsOnlyTheLinesItHas) {
    WriteLanguage(287);
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), "Quillfret - L285");
    EXPECT_EQ(window->Frame1->title(), "L286");
    EXPECT_EQ(window->Label4->text(), "L287");
    EXPECT_EQ(window->Label2->text(), "Name:");
    EXPECT_EQ(window->Txt_flname->text(), "(new scale)");
    EXPECT_EQ(window->Label3->text(), "Click a note to hear it:");
}
