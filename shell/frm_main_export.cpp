// File > Export (text, MIDI file), File > Print and File > Import (the previous format).
#include "document/ascii_export.h"
#include "document/qfx_import.h"
#include "document/track_labels.h"
#include "platform/atomic_write.h"
#include "platform/common_dialog.h"
#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "shell/frm_export_windows.h"
#include "shell/frm_main.h"
#include "shell/texts/instrument_names.h"

#include <QDate>
#include <QLocale>
#include <QStatusBar>

namespace {

const QString AppTitle = QStringLiteral("Quillfret for Windows");

// The header's tuning and instrument are the track properties window's two labels, made by the
// same functions.
AsciiExport::Blocks TrackBlocks(const ScoreDocument& doc) {
    const int t = doc.CurrentTrack;
    AsciiExport::HeaderTexts header{
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat),
        TrackTuningText(doc, t, StandardTuningName),
        PatchName(InstrumentNames(), doc.TrackInstruments.value(t - 1))};
    return AsciiExport::ExportBlocks(doc, header);
}

} // namespace

void frmMain::mnuExportText_Click() {
    if (doc.TotalStaves > 20)
        MsgBox(strTooLongToPrint, vbInformation, AppTitle);
    const AsciiExport::Blocks blocks = TrackBlocks(doc);
    const QStringList lines = AsciiExport::Joined(blocks);
    // temp.txt holds the lines themselves, each ended by CR LF; the box adds its own blank to
    // every line. A read-only program folder does not stop the export.
    (void)AtomicWrite(InProgramFolder("temp.txt"), AsciiExport::FileBytes(lines.join('\n')));
    frmExport window(blocks, this);
    window.exec();
}

void frmMain::mnuFilePrint_Click() {
    mnuExportText_Click();
}

void frmMain::mnuExportMidiFile_Click() {
    frmMIDIExport window(doc, MidiDialogFileName, this);
    window.exec();
}

void frmMain::mnuImportQF211_Click() {
    CommonDialog dialog;
    dialog.Owner = this;
    dialog.DefaultExt = "qfx";
    dialog.Filter = "Quillfret 2.1x Tablatures|*.qfx";
    if (!dialog.ShowOpen() || dialog.FileName.isEmpty())
        return;
    ScoreDocument imported;
    const Outcome outcome = Qfx::ImportFile(dialog.FileName, imported);
    if (!outcome) {
        MsgBox(outcome.error, vbCritical, AppTitle);
        return;
    }
    if (!SaveQuestion())
        return;
    MakeNewDocument();
    doc.flSpeed = imported.flSpeed;
    doc.flAuthor = imported.flAuthor;
    doc.flTitle = imported.flTitle;
    doc.TrackInstruments = imported.TrackInstruments;
    for (int r = 0; r < ScoreDocument::RowsPerTrack; ++r)
        doc.TrackTuning.Set(r, imported.TrackTuning.Get(r));
    doc.TotalStaves = imported.TotalStaves;
    doc.ResizeScoreArrays(imported.FileDataXSize, imported.FileDataYSize);
    doc.NoteGrid = imported.NoteGrid;
    doc.TechniqueGrid = imported.TechniqueGrid;
    doc.BarMarks = imported.BarMarks;
    refreshdrawing();
    SetDebugLabel();
}
