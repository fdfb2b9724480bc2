#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "platform/vb_color.h"
#include "shell/frm_main.h"
#include "shell/frm_options.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
using Event = RecordingMidiProvider::Event;

void WriteFile(const fs::path& path, const QByteArray& bytes) {
    fs::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A language file whose lines 263.. are `block`, the lines before them `word` and their number.
QByteArray LanguageFile(const QStringList& block, const QByteArray& word = "line") {
    QByteArray bytes;
    for (int n = 1; n < 263; ++n)
        bytes += word + " " + QByteArray::number(n) + "\r\n";
    for (const QString& line : block)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// A program run in a folder of its own, on a recorder with `devices` devices, every question
// answered OK and remembered.
struct ProgramRun {
    QTemporaryDir folder;
    RecordingMidiProvider* recorder = nullptr;
    std::unique_ptr<frmMain> main;
    std::vector<QString> questions;

    explicit ProgramRun(int devices = 2) {
        SetProgramFolder(folder.path().toStdString());
        SaveSetting("Registration", "YesOrNo", "0");
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString& title) {
            questions.push_back(title + ": " + prompt);
            return int(vbOK);
        });
        auto provider = std::make_unique<RecordingMidiProvider>(devices);
        recorder = provider.get();
        main = std::make_unique<frmMain>(std::move(provider));
    }
    ~ProgramRun() {
        main.reset();
        SetMsgBoxAnswerer(nullptr);
    }
    fs::path Path(const char* name) const { return InProgramFolder(name); }
    frmOptions& Options() { return main->OptionsWindow(); }
    // Opens the options window modally and closes it again, as a person would.
    void OpenAndClose() {
        QTimer::singleShot(0, [this] { Options().reject(); });
        main->ShowOptionsWindow(-1);
    }
    std::vector<int> Opens() const {
        std::vector<int> data;
        for (const auto& e : recorder->events)
            if (e.kind == Event::Open)
                data.push_back(e.datum);
        return data;
    }
};
} // namespace

TEST(Options, TheDebugBoxAppearsOnTheTwoHundredthDeviceClickOnly) {
    ProgramRun run;
    run.main->Form_Load("");
    EXPECT_EQ(run.main->DeviceClickCount, 2);
    QPointer<frmOptions> loaded = &run.Options();
    run.OpenAndClose(); // the window start-up loaded: no new clicks
    EXPECT_TRUE(loaded.isNull()) << "closing unloads the window";
    EXPECT_EQ(run.main->DeviceClickCount, 2);

    frmOptions& first = run.Options(); // loaded afresh: its load clicks twice more
    EXPECT_EQ(run.main->DeviceClickCount, 4);
    for (int click = 5; click <= 200; ++click) {
        first.lst_Devices.SetListIndex(click % 2);
        EXPECT_EQ(!first.Check2->isHidden(), click == 200) << click;
    }
    EXPECT_EQ(GetSetting("ProgramRegistered", "Registered"), QString("0"));
    EXPECT_EQ(run.Opens().back(), 0);
    EXPECT_FALSE(first.Check2->isHidden());
    run.OpenAndClose();
    // Loaded anew the box is hidden, and the count has passed 200 for good.
    EXPECT_TRUE(run.Options().Check2->isHidden());
    EXPECT_EQ(run.main->DeviceClickCount, 202);
}

TEST(Options, EachDeviceClickOpensSendsTrackOnesProgramAndStoresTheIndex) {
    ProgramRun run(3);
    SaveSetting("ProgramRegistered", "Registered", "2");
    run.main->Form_Load("");
    EXPECT_EQ(run.Opens(), (std::vector<int>{2, 2}));
    // Start-up leaves the refilled list without a selection.
    EXPECT_EQ(run.Options().lst_Devices.ListIndex(), -1);
    EXPECT_EQ(run.Options().lst_Devices.ListCount(), 3);

    run.main->doc.TrackInstruments[0] = "30";
    const size_t before = run.recorder->events.size();
    run.Options().lst_Devices.SetListIndex(1);
    const auto& e = run.recorder->events;
    ASSERT_EQ(e.size(), before + 4);
    EXPECT_EQ(e[before].kind, Event::Close);
    EXPECT_EQ(e[before + 1].datum, 1);
    EXPECT_EQ(e[before + 2].message, (MidiMessage{0xB0, 0, 0}));
    EXPECT_EQ(e[before + 3].message, (MidiMessage{0xC0, 30, 0}));
    EXPECT_EQ(GetSetting("ProgramRegistered", "Registered"), QString("1"));

    // A junk program sends no program change, yet the device opens and the index is stored.
    run.main->doc.TrackInstruments[0] = "x";
    run.Options().lst_Devices.SetListIndex(2);
    EXPECT_EQ(run.recorder->events.back().kind, Event::Open);
    EXPECT_EQ(GetSetting("ProgramRegistered", "Registered"), QString("2"));
}

TEST(Options, TheWindowMirrorsTheRunAndItsControlsSetIt) {
    ProgramRun run;
    run.main->Form_Load("");
    run.OpenAndClose();
    run.main->doc.PlayMode = 2;
    run.main->look.borderWidth = 2;
    run.main->picDocument->SetBackColor(ViewLook::OneColorBackground);
    run.main->lbldebug->setVisible(false);
    frmOptions& w = run.Options();
    EXPECT_EQ(w.OptionsTabs->currentIndex(), 1);
    EXPECT_TRUE(w.PlayCurrentTrack->isChecked());
    EXPECT_TRUE(w.chkEyeBall->isChecked());
    EXPECT_TRUE(w.chkTABOUT->isChecked());
    EXPECT_FALSE(w.chkStats->isChecked());
    EXPECT_FALSE(w.chkSplash->isChecked());
    EXPECT_EQ(w.lstColors.ListIndex(), -1);

    w.PlayNone->click();
    EXPECT_EQ(run.main->doc.PlayMode, 1);
    w.PlayAllTracks->click();
    EXPECT_EQ(run.main->doc.PlayMode, 0);
    w.chkEyeBall->click();
    EXPECT_EQ(run.main->look.borderWidth, 1);
    w.chkTABOUT->click();
    EXPECT_EQ(run.main->picDocument->BackColor(), ViewLook::PlainBackground);
    EXPECT_EQ(run.main->picDocument->Image().pixel(5, 5), qRgb(0xFF, 0xFE, 0xF2));
    w.chkTABOUT->click();
    EXPECT_EQ(run.main->picDocument->Image().pixel(5, 5), qRgb(0xFF, 0xFF, 0xFF));
    w.chkStats->click();
    EXPECT_FALSE(run.main->lbldebug->isHidden());
    w.Check2->setChecked(true);
    EXPECT_TRUE(run.main->doc.DebugMode);
    w.chkSplash->click();
    EXPECT_EQ(GetSetting("Registration", "YesOrNo"), QString("1"));
    w.chkSplash->click();
    EXPECT_EQ(GetSetting("Registration", "YesOrNo"), QString("0"));
}

TEST(Options, CursorColoursAreBlueGreenRedValues) {
    ProgramRun run;
    run.main->Form_Load("");
    frmOptions& w = run.Options();
    EXPECT_EQ(VbColorRgb(run.main->look.cursorColor), qRgb(0x1A, 0x57, 0xBD));
    EXPECT_EQ(VbColorRgb(run.main->picDocument->BackColor()), qRgb(0xFF, 0xFE, 0xF2));
    const std::pair<const char*, QRgb> cases[] = {
        {"Red", qRgb(255, 0, 0)},   {"Blue", qRgb(0, 0, 255)},
        {"Green", qRgb(0, 128, 0)}, {"Orange", qRgb(255, 128, 0)},
        {"Black", qRgb(0, 0, 0)},   {"Faded Blue", QPalette().color(QPalette::Highlight).rgb()},
    };
    for (const auto& [name, rgb] : cases) {
        const int index = w.lstColors.Widget()->findText(name);
        ASSERT_GE(index, 0) << name;
        w.lstColors.SetListIndex(index);
        EXPECT_EQ(VbColorRgb(run.main->look.cursorColor), rgb) << name;
        EXPECT_EQ(run.main->look.noteLineColor, run.main->look.cursorColor) << name;
    }
    // Only the exact names are colours.
    EXPECT_EQ(CursorColorNamed("red"), std::nullopt);
    EXPECT_EQ(CursorColorNamed("Purple"), std::nullopt);
}

TEST(Options, CaptionsComeFromTheirBlockEvenWhenTheFileFailsThem) {
    const QStringList block = {"Optionen",   "M&IDI-Ausgang", "Ausgabegerät:", "Wiedergabe",
                               "Alle",       "Keine",         "Aktuelle",      "(270)",
                               "&Sonstiges", "Aussehen",      "Farbe:",        "Sprache",
                               "Sprachen:"};
    struct Case {
        const char* what;
        QByteArray file; // empty: no lang.qfl at all
        QStringList expected;
    };
    QStringList shortBlock = block.mid(0, 3);
    while (shortBlock.size() < 13)
        shortBlock << block[2];
    const Case cases[] = {
        {"whole", LanguageFile(block), block},
        {"missing", {}, QStringList(13, QString())},
        {"ends at line 265", LanguageFile(block.mid(0, 3)), shortBlock},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        if (!c.file.isEmpty())
            WriteFile(run.Path("lang.qfl"), c.file);
        run.main->Form_Load("");
        frmOptions& w = run.Options();
        const QStringList shown = {w.windowTitle(),
                                   w.OptionsTabs->tabText(0),
                                   w.Label2->text(),
                                   w.Frame1->title(),
                                   w.PlayAllTracks->text(),
                                   w.PlayNone->text(),
                                   w.PlayCurrentTrack->text(),
                                   c.expected[7],
                                   w.OptionsTabs->tabText(1),
                                   w.Frame2->title(),
                                   w.Label1->text(),
                                   w.Frame3->title(),
                                   w.Label3->text()};
        EXPECT_EQ(shown, c.expected) << c.what;
    }
}

TEST(Options, DoubleClickingALanguageMakesItTheLanguageFile) {
    ProgramRun run;
    WriteFile(run.Path("lang.qfl"), LanguageFile({"Options"}));
    const QByteArray deutsch = LanguageFile({"Optionen", "MIDI"}, "Zeile") + "\xE4nde\r\n";
    WriteFile(run.Path("languages/Deutsch"), deutsch);
    WriteFile(run.Path("languages/Gone"), "x");
    run.main->Form_Load("");
    frmOptions& w = run.Options();
    ASSERT_EQ(w.lstLanguages.ListCount(), 2);

    w.lstLanguages.SetListIndex(0);
    w.lstLanguages_DblClick();
    EXPECT_EQ(ReadFile(run.Path("lang.qfl")), deutsch);
    EXPECT_EQ(w.windowTitle(), QString("Optionen"));
    EXPECT_EQ(run.main->StatusBar1Panel[0]->text(), QString("Untitled Track Zeile 106"));
    EXPECT_TRUE(run.questions.empty());

    // A file gone since the folder was listed: the message, and lang.qfl stays as it was.
    fs::remove(run.Path("languages/Gone"));
    w.lstLanguages.SetListIndex(1);
    w.lstLanguages_DblClick();
    EXPECT_EQ(ReadFile(run.Path("lang.qfl")), deutsch);
    ASSERT_EQ(run.questions.size(), 1u);
    EXPECT_TRUE(run.questions[0].contains("Gone")) << run.questions[0].toStdString();

    // Only a plain name of the folder is ever copied.
    EXPECT_FALSE(InstallLanguage("../lang.qfl").ok);
    EXPECT_EQ(ReadFile(run.Path("lang.qfl")), deutsch);
}

TEST(Options, AFailingDeviceIsReportedOnceThenTheSaveQuestionThenTheEnd) {
    ProgramRun run;
    run.main->Form_Load("");
    std::vector<int> ends;
    run.main->EndProgram = [&](int status) { ends.push_back(status); };
    run.main->strSaveChanges = "Save changes to";
    run.recorder->refuseSends = true;
    // The report's event loop runs queued work that sends again: no second report.
    SetMsgBoxAnswerer([&](const QString& prompt, int, const QString& title) {
        run.questions.push_back(title + ": " + prompt);
        run.main->Midi().AllNotesOff();
        return int(vbNo);
    });
    run.main->Midi().NoteOn(InstrumentChannel, 64, 100);
    ASSERT_EQ(run.questions.size(), 2u);
    EXPECT_EQ(run.questions[0], QString(MidiFatalErrorTitle) + ": " + MidiFatalErrorText);
    EXPECT_EQ(run.questions[1], QString("Quillfret for Windows: Save changes to Untitled?"));
    EXPECT_EQ(ends, std::vector<int>{1});
    EXPECT_EQ(run.main->doc.flTitle, QString("Untitled"));
}
