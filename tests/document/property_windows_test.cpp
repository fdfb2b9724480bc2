#include "document/frm_instrument_selector.h"
#include "document/frm_track_properties.h"
#include "document/property_host.h"
#include "document/track_labels.h"

#include "edits_fixture.h"
#include "support/list_events.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {
// The main window's side, recording what the windows send and call.
struct FakeHost : PropertyWindowHost {
    ScoreDocument doc = SizedDocument(1, 2);
    std::vector<std::string> sent; // "pc 0 25", "on 0 47", "off"
    std::vector<int> selected;
    int redraws = 0;
    QStringList language;
    QPointer<frmInstrumentSelector> selector;

    ScoreDocument& Document() override { return doc; }
    void ProgramChange(int channel, int program) override {
        sent.push_back("pc " + std::to_string(channel) + " " + std::to_string(program));
    }
    void NoteOn(int channel, int note) override {
        sent.push_back("on " + std::to_string(channel) + " " + std::to_string(note));
    }
    void AllNotesOff() override { sent.push_back("off"); }
    void refreshdrawing() override { ++redraws; }
    void SelectTrack(int index) override {
        selected.push_back(index);
        doc.CurrentTrack = index + 1;
    }
    void HidePercussionEditor() override {}
    void FocusDocumentView() override {}
    QString TuningName(int s, int v) override { return StandardTuningName(s, v); }
    void ShowTuningManager(QWidget*) override {}
    frmInstrumentSelector& InstrumentSelector() override {
        if (!selector)
            selector = new frmInstrumentSelector(*this);
        return *selector;
    }
    QStringList LanguageBlock(int first, int count) override {
        return language.mid(first - 1, count);
    }
    QStringList InstrumentNames() override {
        QStringList names;
        for (int i = 0; i < 128; ++i)
            names << "Program & <" + QString::number(i) + ">";
        return names;
    }
    QPixmap Logo() override { return {}; }
    ~FakeHost() override { delete selector.data(); }
};

void DeleteLaterNow() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

TEST(PatchSelector, ClickWritesTheCurrentTrackAndSendsTheProgram) {
    FakeHost host;
    host.doc.CurrentTrack = 2;
    frmInstrumentSelector& w = host.InstrumentSelector();
    EXPECT_EQ(w.lst_Instrument.ListCount(), 128);
    EXPECT_EQ(w.lst_Instrument.ListIndex(), -1);
    w.lst_Instrument.SetListIndex(25);
    EXPECT_EQ(host.doc.TrackInstruments, QStringList({"24", "25"}));
    EXPECT_EQ(host.sent, std::vector<std::string>({"pc 0 25"}));

    // While a track switch holds the lists, the click only sends.
    host.doc.holdTrackInstrument = true;
    w.lst_Instrument.SetListIndex(30);
    EXPECT_EQ(host.doc.TrackInstruments.value(1), "25");
    EXPECT_EQ(host.sent.back(), "pc 0 30");
}

TEST(PatchSelector, OpenedAndClosedByKeysItWritesNothing) {
    FakeHost host;
    const QStringList before = host.doc.TrackInstruments;
    frmInstrumentSelector& w = host.InstrumentSelector();
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    w.lst_InstrumentWidget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.doc.TrackInstruments, before);
    EXPECT_EQ(w.lst_Instrument.ListIndex(), -1);

    // A click on an entry writes it, and so does a click on it again.
    w.show();
    ClickListItem(w.lst_InstrumentWidget, 3);
    ClickListItem(w.lst_InstrumentWidget, 3);
    EXPECT_EQ(host.sent, std::vector<std::string>({"pc 0 3", "pc 0 3"}));
    EXPECT_EQ(host.doc.TrackInstruments.value(0), "3");
}

TEST(PatchSelector, OkWithNothingSelectedChoosesProgramZeroAndOnlyHides) {
    FakeHost host;
    host.language = QStringList(232, "-") << "Klangwahl"
                                          << "Wählen:"
                                          << "Probe"
                                          << "Gut";
    QPointer<frmInstrumentSelector> w = &host.InstrumentSelector();
    EXPECT_EQ(w->windowTitle(), "Klangwahl");
    EXPECT_EQ(w->Command2->text(), "Gut");
    w->show();
    w->Command2_Click();
    EXPECT_EQ(host.doc.TrackInstruments.value(0), "0");
    EXPECT_EQ(host.sent, std::vector<std::string>({"pc 0 0"}));
    EXPECT_EQ(host.redraws, 1);
    DeleteLaterNow();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->lst_Instrument.ListIndex(), 0);
}

TEST(PatchSelector, SampleNotesAreCutByTheNextAndStoppedTwoSecondsAfterTheLast) {
    FakeHost host;
    frmInstrumentSelector& w = host.InstrumentSelector();
    const double draws[] = {0.0, 0.99999};
    int i = 0;
    w.Random = [&] { return draws[i++]; };
    w.Command1_Click();
    ASSERT_TRUE(WaitUntil([&] { return w.tmrNoteStopper.RemainingTime() <= 1500; }));
    QElapsedTimer since;
    since.start();
    w.Command1_Click();
    // Restarted by the second sample, not still counting from the first (at 1500 or less):
    // 2000 less the time since, however long a busy machine took.
    const int left = w.tmrNoteStopper.RemainingTime();
    EXPECT_GE(left, 2000 - since.elapsed() - 1);
    EXPECT_EQ(host.sent, std::vector<std::string>({"off", "on 0 40", "off", "on 0 73"}));
    EXPECT_TRUE(w.tmrNoteStopper.IsRunning());
    EXPECT_EQ(w.tmrNoteStopper.Interval(), 2000);
    w.tmrNoteStopper_Timer();
    EXPECT_FALSE(w.tmrNoteStopper.IsRunning());
    EXPECT_EQ(host.sent.back(), "off");

    // The clock-seeded draw stays in 40..73.
    w.Random = FakeHost().InstrumentSelector().Random;
    for (int k = 0; k < 50; ++k) {
        w.Command1_Click();
        const int note = std::stoi(host.sent.back().substr(5));
        EXPECT_GE(note, 40);
        EXPECT_LE(note, 73);
    }
}

TEST(PatchSelector, CloseBoxMidSampleSwitchesTheNoteOffAndDestroysTheWindow) {
    FakeHost host;
    QPointer<frmInstrumentSelector> w = &host.InstrumentSelector();
    w->show();
    w->Command1_Click();
    host.sent.clear();
    w->close();
    EXPECT_EQ(host.sent, std::vector<std::string>({"off"}));
    DeleteLaterNow();
    EXPECT_FALSE(w);
    // The next use starts again with nothing selected.
    EXPECT_EQ(host.InstrumentSelector().lst_Instrument.ListIndex(), -1);
}

TEST(TrackProperties, FillShowsTheCurrentTrackAndWritesNothingBack) {
    FakeHost host;
    host.language = QStringList(293, "-") << "Track Properties - ";
    frmTrackProperties w(host);
    w.Fill();
    EXPECT_EQ(w.windowTitle(), "Track Properties - Untitled Track");
    EXPECT_EQ(w.lblTuning->text(), "E A D G B E");
    EXPECT_EQ(w.tVolume->value(), 127);
    EXPECT_EQ(w.lblPatchDisplay->text(), "Program & <24>");
    EXPECT_EQ(w.lblPatchDisplay->textFormat(), Qt::PlainText);
    EXPECT_EQ(host.sent, std::vector<std::string>({"pc 0 24"}));

    // Values only a hand-edited file holds: shown as far as they go, never written back.
    struct Case {
        QString volume, program, name;
        int lowTuning;
        int slider;
        QString patch, tuning;
        size_t programChanges;
    };
    const Case cases[] = {
        {"200", "200", "A name of twenty chars", 0, 127, "200", "? A D G B E", 0},
        {"10", "x", "Bass", 26, 60, "x", "? A D G B E", 0},
        {"100", "127", "Lead", 11, 100, "Program & <127>", "-D A D G B E", 1},
    };
    for (const Case& k : cases) {
        host.sent.clear();
        host.doc.TrackVolumes[0] = k.volume;
        host.doc.TrackInstruments[0] = k.program;
        host.doc.TrackNames[0] = k.name;
        host.doc.TrackTuning.Set(5, k.lowTuning);
        w.Fill();
        EXPECT_EQ(w.tVolume->value(), k.slider) << k.volume.toStdString();
        EXPECT_EQ(host.doc.TrackVolumes[0], k.volume);
        EXPECT_EQ(w.lblPatchDisplay->text(), k.patch);
        EXPECT_EQ(w.lblTuning->text(), k.tuning);
        EXPECT_EQ(w.txtTrackName->text(), k.name);
        EXPECT_EQ(host.sent.size(), k.programChanges) << k.program.toStdString();
    }
}

TEST(TrackProperties, SliderWritesTheVolumeAtOnceUnlessHeld) {
    FakeHost host;
    host.doc.CurrentTrack = 2;
    frmTrackProperties w(host);
    w.Fill();
    w.tVolume->setValue(100);
    EXPECT_EQ(host.doc.TrackVolumes, QStringList({"127", "100"}));
    EXPECT_EQ(host.redraws, 1);
    host.doc.holdTrackInstrument = true;
    w.tVolume->setValue(90);
    EXPECT_EQ(host.doc.TrackVolumes.value(1), "100");
}

TEST(TrackProperties, PercussionTrackHidesTuningAndPatch) {
    FakeHost host;
    host.doc.TrackIsInstrument.Set(1, false);
    host.doc.CurrentTrack = 2;
    frmTrackProperties w(host);
    w.Fill();
    EXPECT_TRUE(w.windowTitle().endsWith("Untitled Track (Perc.)"));
    for (QWidget* c : std::initializer_list<QWidget*>{w.Label6, w.lblTuning, w.lblPatchDisplay,
                                                      w.Command1, w.Command2})
        EXPECT_TRUE(c->isHidden());
    EXPECT_FALSE(w.txtTrackName->isHidden());
    EXPECT_FALSE(w.tVolume->isHidden());
}

TEST(TrackProperties, DoneRenamesSelectsAndCloses) {
    struct Case {
        const char* what;
        QString stored;
        QString typed; // typed after clearing the field
        QString expected;
    };
    const Case cases[] = {
        {"typed name", "Untitled Track", "Bass", "Bass"},
        {"empty field keeps the name", "Rhythm", "", "Rhythm"},
        {"typing stops at 15", "X", "Sixteen letters!", "Sixteen letters"},
        {"a longer stored name is kept", "Name from a file, long", "\x01",
         "Name from a file, long"},
    };
    for (const Case& k : cases) {
        FakeHost host;
        host.doc.TrackNames[0] = k.stored;
        auto* w = new frmTrackProperties(host);
        QPointer<frmTrackProperties> alive = w;
        w->Fill();
        w->show();
        if (k.typed != "\x01") {
            w->txtTrackName->clear();
            QTest::keyClicks(w->txtTrackName, k.typed);
        } else {
            QTest::keyClicks(w->txtTrackName, "abc"); // cannot grow a name already too long
        }
        w->Command3_Click();
        EXPECT_EQ(host.doc.TrackNames[0], k.expected) << k.what;
        EXPECT_EQ(host.selected, std::vector<int>({0})) << k.what;
        DeleteLaterNow();
        EXPECT_FALSE(alive) << k.what;
    }
}

TEST(TrackProperties, EscapeLeavesItOpenAndEnterIsDone) {
    FakeHost host;
    auto* w = new frmTrackProperties(host);
    QPointer<frmTrackProperties> alive = w;
    w->Fill();
    w->show();
    w->txtTrackName->clear();
    QTest::keyClicks(w->txtTrackName, "Lead");
    QTest::keyClick(w->txtTrackName, Qt::Key_Escape);
    DeleteLaterNow();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(host.doc.TrackNames[0], "Untitled Track");
    EXPECT_TRUE(host.selected.empty());

    QTest::keyClick(w->txtTrackName, Qt::Key_Return);
    EXPECT_EQ(host.doc.TrackNames[0], "Lead");
    EXPECT_EQ(host.selected.size(), 1u);
    DeleteLaterNow();
    EXPECT_FALSE(alive);
}

TEST(TrackLabels, TuningNamesOfEveryString) {
    struct Case {
        int string, value;
        const char* name;
    };
    const Case cases[] = {{0, 1, "-E"},  {0, 11, "-D"},  {0, 13, "E"},   {0, 25, "+E"},
                          {1, 2, "-A#"}, {1, 14, "+A#"}, {3, 12, "-F#"}, {4, 2, "-C"},
                          {5, 13, "E"},  {0, 0, ""},     {0, 26, ""},    {6, 13, ""}};
    for (const Case& k : cases)
        EXPECT_EQ(StandardTuningName(k.string, k.value), k.name) << k.string << " " << k.value;

    ScoreDocument doc = SizedDocument(1, 2);
    doc.CurrentTrack = 2;
    AssignTrackTuning(doc, {11, 13, 13, 12, 11, 11});
    const int rows[] = {11, 10, 9, 8, 7, 6};
    const int values[] = {11, 13, 13, 12, 11, 11};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(doc.TrackTuning.Get(rows[s]), values[s]);
    EXPECT_EQ(doc.TrackTuning.Get(5), 13);
    EXPECT_EQ(TrackTuningText(doc, 2, StandardTuningName), "-D A D -F# -A -D");
}
