#include "tools/practice/frm_metronome.h"

#include "window_test_support.h"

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
    auto w = Open();
    const int allegro = Index(w->Combo1, "3/4 Allegro (140 BPM)");
    w->Combo1->setCurrentIndex(allegro);
    w->Combo1_Click(w->Combo1->itemText(allegro));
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

    w->Combo1_Click("typed into the preset box");
    EXPECT_EQ(w->Logic().ClickRate, 140);
}

TEST_F(MetronomeWindow, TheFastestRateWarnsAndTypedRatesChangeNothing) {
    auto w = Open();
    w->lst_Metronome_speed->setEditText("100 BPM");
    EXPECT_EQ(w->Logic().ClickRate, 120);
    w->lst_Metronome_speed_Click(Index(w->lst_Metronome_speed, "1920 BPM"));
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
