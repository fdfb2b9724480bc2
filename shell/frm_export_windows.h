#pragma once
// The two export windows: the MIDI file export (a queue of tracks, a file, Export) and the text
// export (the tablature text to edit, save or print). Both only show and forward; the work is in
// sound/midi_export and document/ascii_export.
#include "platform/vb_list.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ScoreDocument;

class frmMIDIExport : public QDialog {
    Q_OBJECT
public:
    // `dialogFileName` is the main window's file dialog name: it outlives the window.
    frmMIDIExport(ScoreDocument& doc, QString& dialogFileName, QWidget* owner);

    QListWidget* lstTracks;
    QListWidget* lsttoUse;
    QCheckBox* chkReverb;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QLabel* lblTitle;
    QPushButton *Command1, *Command2, *Command3, *Command6, *Command7;

    void Command6_Click(); // ">"
    void Command7_Click(); // "<"
    void Command1_Click(); // choose the file
    void Command2_Click(); // export

    QStringList Queue() const;
    QString Placeholder = QStringLiteral("(Please specify a filename)");
    QString NoFileText = QStringLiteral("Please choose the file to export to first.");
    QString DoneText = QStringLiteral("The MIDI file has been exported.");

private:
    ScoreDocument& doc_;
    QString& dialogFileName_;
    QString chosen_;
    std::unique_ptr<VbList> tracks_, queue_;
};

class frmExport : public QDialog {
    Q_OBJECT
public:
    // The box shows the blocks' lines; each block's first line keeps a mark, which follows it
    // through the user's edits, so that printing can keep the blocks whole.
    frmExport(const QList<QStringList>& blocks, QWidget* owner);

    QLabel* Label1;
    QPlainTextEdit* txtfile;
    QPushButton *Command1, *Command2, *Command3;

    void Command1_Click(); // save
    void Command3_Click(); // print
};
