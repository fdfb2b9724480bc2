#include "tools/practice/frm_metronome.h"

#include "support/list_events.h"
#include "window_test_support.h"

#include <QApplication>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {
struct MetronomeWindow : WindowFixture {
    SoundRig rig;
    std::unique_ptr<frmMetronome> Open() {
        return std::make_unique<frmMetronome>(rig.midi, &rig.clock);
    }
    std::unique_ptr<frmMetronome> OpenShown() {
        auto w = Open();
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        return w;
    }
    // Tab until the box has the focus, then type into it.
    static void TypeInto(frmMetronome& w, QComboBox* box, const QString& text) {
        for (int i = 0; i < 20 && QApplication::focusWidget() != box; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                            Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    static int Index(QComboBox* box, const QString& text) { return box->findText(text); }
};
} // namespace

TEST_F(MetronomeWindow, OpensWithTheWoodBlockAndClicksEightBarsFromStart) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Quillfret - Metronome");
    EXPECT_EQ(rig.recorder->Messages(), (std::vector<MidiMessage>{{0xBE, 0, 0}, {0xCE, 115, 0}}));
    EXPECT_EQ(w->Combo1->currentText(), "<none specified>");
    EXPECT_EQ(w->Combo1->count(), 40);
    EXPECT_EQ(w->lst_Metronome_speed->currentText(), "120 BPM");
    EXPECT_EQ(w->txt_BTp->text(), "8");
    EXPECT_EQ(w->sld_ClickPitch->value(), 60);

    w->Command1->click();
    EXPECT_EQ(w->Command1->text(), "Stop");
    EXPECT_FALSE(w->Frame1->isEnabled());
    EXPECT_FALSE(w->Combo1->isEnabled());
    std::vector<int> xs;
    for (int beat = 0; beat < 4; ++beat) {
        rig.clock.Advance(500);
        xs.push_back(w->line_Metronome->x());
    }
    EXPECT_EQ(xs, (std::vector<int>{44, 80, 116, 152}));
    rig.clock.Advance(16500 - 2000);
    EXPECT_EQ(rig.recorder->NotesOn(0x9E).size(), 32u);
    EXPECT_EQ(w->Command1->text(), "Start");
    EXPECT_TRUE(w->Frame1->isEnabled());
    EXPECT_EQ(w->line_Metronome->x(), 44);
}

TEST_F(MetronomeWindow, ThePresetChoosesRateBeatsPitchAndBars) {
    auto w = OpenShown();
    ChooseComboEntry(w->Combo1, Index(w->Combo1, "3/4 Allegro (140 BPM)"));
    EXPECT_EQ(w->Logic().ClickRate, 140);
    EXPECT_EQ(w->Logic().BeatsPerBar, 3);
    EXPECT_EQ(w->Logic().Pitch, 50);
    EXPECT_EQ(w->txt_BTp->text(), "64");
    EXPECT_EQ(w->lst_Metronome_speed->currentText(), "140 BPM");
    w->Command1_Click();
    EXPECT_EQ(w->Logic().TimerInterval(), 429);
    rig.clock.Advance(429 * 193);
    EXPECT_EQ(rig.recorder->NotesOn(0x9E).size(), 192u);
    EXPECT_FALSE(w->Logic().Running());
    EXPECT_TRUE(asked.empty());

    // A preset's name typed, whatever its case, applies nothing.
    TypeInto(*w, w->Combo1, "4/4 largo (60 bpm)");
    QTest::keyClick(w->Combo1, Qt::Key_Tab);
    EXPECT_EQ(w->Logic().ClickRate, 140);
    EXPECT_EQ(w->Combo1->currentText(), "4/4 largo (60 bpm)");
}

TEST_F(MetronomeWindow, TheFastestRateWarnsAndTypedRatesChangeNothing) {
    auto w = OpenShown();
    // Enter in the box presses the default button: it starts at the rate chosen before.
    TypeInto(*w, w->lst_Metronome_speed, "100 BPM");
    QTest::keyClick(w->lst_Metronome_speed, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeInto(*w, w->lst_Metronome_speed, "90 bpm");
    QTest::keyClick(w->lst_Metronome_speed, Qt::Key_Return);
    EXPECT_EQ(w->Logic().ClickRate, 120);
    EXPECT_EQ(w->lst_Metronome_speed->currentText(), "90 bpm");
    ASSERT_TRUE(w->Logic().Running());
    EXPECT_EQ(w->Logic().TimerInterval(), 500);
    w->Command1->click();

    ChooseComboEntry(w->lst_Metronome_speed, Index(w->lst_Metronome_speed, "1920 BPM"));
    EXPECT_EQ(w->Logic().ClickRate, 1920);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, w->strFastRateWarning);
    EXPECT_FALSE(asked[0].prompt.isEmpty()); // built-in English without a language file
    EXPECT_EQ(asked[0].buttons, vbExclamation | vbOKOnly);
    EXPECT_EQ(asked[0].title, "Quillfret for Windows");
    w->Command1_Click();
    EXPECT_EQ(w->Logic().TimerInterval(), 31);
}

TEST_F(MetronomeWindow, TheBarBoxIsCheckedAtEveryEdit) {
    UseEnglish();
    auto w = Open();
    w->txt_BTp->setText("2.5");
    EXPECT_EQ(w->Logic().BarCount, 2);
    EXPECT_TRUE(asked.empty());
    for (const char* bad : {"abc", ""}) {
        asked.clear();
        w->txt_BTp->setText(bad);
        ASSERT_EQ(asked.size(), 1u) << bad;
        EXPECT_EQ(asked[0].prompt, "The number of bars must be a whole number.");
        EXPECT_EQ(asked[0].buttons, vbCritical | vbOKOnly);
        EXPECT_EQ(w->txt_BTp->text(), "8");
        EXPECT_EQ(w->Logic().BarCount, 8);
    }
    w->txt_BTp->setText("0");
    w->Command1_Click();
    rig.clock.Advance(500 * 100);
    EXPECT_TRUE(w->Logic().Running());
    EXPECT_EQ(rig.recorder->NotesOn(0x9E).size(), 100u);
}

TEST_F(MetronomeWindow, ClosingWhileRunningSwitchesTheClickOff) {
    auto w = Open();
    w->Command1_Click();
    rig.clock.Advance(600);
    rig.recorder->log.clear();
    w->close();
    EXPECT_EQ(rig.recorder->Messages(), SwitchOff(ToolChannel));
    rig.clock.Advance(5000);
    EXPECT_EQ(rig.recorder->Messages().size(), SwitchOff(ToolChannel).size());
}
