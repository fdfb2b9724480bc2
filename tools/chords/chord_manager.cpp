#include "tools/chords/chord_manager.h"

#include "platform/file_names.h"
#include "platform/msgbox.h"
#include "sound/midi_output.h"
#include "tools/chords/chord_files.h"

const std::array<const char*, StringCount> FretBoxStringNames = {"Low E", "A", "D",
                                                                 "G",     "B", "High E"};

namespace {
// A fret the user may type or store: a number from 0 to 6.
bool IsStorableFret(const QString& text, int* fret = nullptr) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < 0 || value > 6)
        return false;
    if (fret)
        *fret = static_cast<int>(value);
    return true;
}

bool IsClosedBox(const QString& text) {
    return text.isEmpty() || text == " " || text == "x";
}
} // namespace

ChordManager::ChordManager(MidiOutput& midi, ToolTimerFactory& timers)
    : midi_(midi), sound_(midi, timers, display_.labels) {
    fretBoxes_.fill(QStringLiteral("0"));
}

void ChordManager::Load() {
    savingChord_ = false;
    key_ = -1;
    midi_.ProgramChange(ToolChannel, midi_.BankSelectValue, 24);
    // A disk that takes none of the built-in types (full, read-only) says so once, not once
    // per type.
    Outcome firstFailure;
    CreateChordFoldersOnFirstRun([&](const QString& name, const QString& mask) {
        const Outcome written = WriteType(name, mask);
        if (!written && firstFailure)
            firstFailure = written;
    });
    if (!firstFailure)
        MsgBox(firstFailure.error, vbExclamation);
    RefreshUserChords();
    RefreshTypes();
}

void ChordManager::Close() {
    sound_.Close();
}

void ChordManager::RefreshTypes() {
    types_ = ListChordFiles(ChordTypesFolderName);
    if (!types_.contains(type_))
        type_.clear();
}

void ChordManager::RefreshUserChords() {
    userChords_ = ListChordFiles(UserChordsFolderName, findPattern_);
    if (!userChords_.contains(userChord_))
        userChord_.clear();
}

void ChordManager::ChooseKey(int keyIndex) {
    key_ = (keyIndex >= 0 && keyIndex < 12) ? keyIndex : 0;
    Calculate();
}

void ChordManager::ChooseType(const QString& typeName) {
    type_ = types_.contains(typeName) ? typeName : QString();
    Calculate();
}

void ChordManager::ChooseStyle(CalculatorStyle style) {
    style_ = style;
    Calculate();
}

void ChordManager::Calculate() {
    // With no type to choose there is nothing to calculate, and nothing sounds.
    if (types_.isEmpty())
        return;
    // The selections are made sure of before the calculation, so that it runs once.
    if (key_ < 0)
        key_ = 0;
    if (type_.isEmpty())
        type_ = types_.front();

    const IntervalMask mask =
        ParseIntervalMask(ReadChordFile(ChordTypesFolderName, type_).value_or(""));
    midi_.AllNotesOff();
    display_ = CalculateChord(key_, mask, style_);
    display_.title = ChordTitle(QLatin1String(KeyNames[key_]), type_, style_);
    midi_.ChannelNotesOff(ToolChannel);
    sound_.Sound();
}

// A name that cannot be a file name gets the window's own message; a failed write says which
// file and why.
Outcome ChordManager::WriteType(const QString& name, const QString& mask) {
    if (!IsPlainFileName(name))
        return Outcome::Failure(messages.saveTypeFailed);
    return WriteChordFile(ChordTypesFolderName, name, mask.toLatin1());
}

bool ChordManager::SaveChordType(const QString& name, const QString& mask) {
    if (const Outcome written = WriteType(name, mask); !written) {
        MsgBox(written.error, vbExclamation);
        return false;
    }
    RefreshTypes();
    return true;
}

void ChordManager::DeleteChosenType() {
    if (type_.isEmpty())
        return;
    const QString question =
        messages.deleteTypeStart + " '" + type_ + "' " + messages.deleteTypeEnd;
    if (MsgBox(question, vbYesNo | vbInformation) == vbYes)
        DeleteChordFile(ChordTypesFolderName, type_);
    RefreshTypes();
}

void ChordManager::SetFind(const QString& text) {
    findPattern_ = text + "*";
    RefreshUserChords();
}

void ChordManager::ChooseUserChord(const QString& name) {
    userChord_ = userChords_.contains(name) ? name : QString();
    if (userChord_.isEmpty())
        return;
    // A file removed or emptied since the list was read shows as empty labels, which sound
    // nothing.
    const QByteArray line = ReadChordFile(UserChordsFolderName, userChord_).value_or("");
    for (int s = 0; s < StringCount; ++s) {
        if (s >= line.size())
            display_.labels[s].clear();
        else
            display_.labels[s] =
                line[s] == 'x' ? QStringLiteral(" ") : QString(QLatin1Char(line[s]));
    }
    display_.ClearDiagram();
    display_.staffImages = 0;
    for (int s = 0; s < StringCount; ++s) {
        const QString& label = display_.labels[s];
        if (label.size() == 1 && label[0] >= '0' && label[0] <= '6')
            display_.dots[s][label[0].unicode() - '0'].visible = true;
    }
    display_.title = userChord_ + " (User)";
    sound_.Sound(savingChord_);
}

void ChordManager::DeleteChosenUserChord() {
    if (userChord_.isEmpty())
        return;
    const QString question = messages.deleteChordQuestion + " '" + userChord_ + "' ?";
    if (MsgBox(question, vbYesNo | vbExclamation) != vbYes)
        return;
    DeleteChordFile(UserChordsFolderName, userChord_);
    RefreshUserChords();
}

void ChordManager::SetFretBox(int string, const QString& text) {
    if (string < 0 || string >= StringCount)
        return;
    fretBoxes_[string] = text;
    if (!IsClosedBox(text) && !IsStorableFret(text)) {
        MsgBox(messages.badFretStart + " " + FretBoxStringNames[string] + " " + messages.badFretEnd,
               vbInformation);
        // Setting the text is a change of its own, previewed in its turn.
        SetFretBox(string, QStringLiteral("0"));
    }
    PreviewNewChord();
}

void ChordManager::PreviewNewChord() {
    for (int s = 0; s < StringCount; ++s) {
        int fret = 0;
        previewRows_[s] = (!IsClosedBox(fretBoxes_[s]) && IsStorableFret(fretBoxes_[s], &fret))
                              ? fret
                              : ClosedStringRow;
    }
    previewShown_ = true;
    if (!sound_.playNow || savingChord_)
        return;
    for (int s = 0; s < StringCount; ++s) {
        if (previewRows_[s] != ClosedStringRow)
            midi_.NoteOn(ToolChannel, OpenPitch[s] + previewRows_[s], midi_.NoteVelocity);
    }
    sound_.RestartStopper();
}

void ChordManager::SaveNewUserChord() {
    savingChord_ = true;
    for (int s = 0; s < StringCount; ++s) {
        if (fretBoxes_[s].isEmpty() || fretBoxes_[s] == " ")
            SetFretBox(s, QStringLiteral("x"));
    }
    QByteArray text;
    for (int s = 0; s < StringCount; ++s) {
        if (fretBoxes_[s] != "x" && !IsStorableFret(fretBoxes_[s])) {
            MsgBox(messages.badFretOnSave, vbExclamation);
            savingChord_ = false;
            return;
        }
        text += fretBoxes_[s].toLatin1();
    }
    const QString name = newChordName;
    const Outcome written = IsPlainFileName(name) ? WriteChordFile(UserChordsFolderName, name, text)
                                                  : Outcome::Failure(messages.badFretOnSave);
    if (!written) {
        MsgBox(written.error, vbExclamation);
        savingChord_ = false;
        return;
    }
    RefreshUserChords();
    MsgBox(messages.chordSavedStart + " '" + name + "' " + messages.chordSavedEnd, vbInformation);
    newChordName = NewChordNameText;
    for (int s = 0; s < StringCount; ++s) {
        if (fretBoxes_[s] == "x")
            SetFretBox(s, QString());
    }
    savingChord_ = false;
}
