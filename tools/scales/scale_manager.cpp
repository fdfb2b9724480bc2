#include "tools/scales/scale_manager.h"

#include "platform/file_names.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "sound/midi_output.h"

NewScaleEntry::NewScaleEntry() {
    ResetScaleEntry();
}

void NewScaleEntry::ResetScaleEntry() {
    for (auto& string : boxes_)
        string.fill("-");
    name = NewScaleName;
}

bool NewScaleEntry::Groups(ScaleGroups* groups) const {
    for (int s = 0; s < ScaleStrings; ++s) {
        QString group;
        for (const QString& box : boxes_[s]) {
            if (box == "-")
                group += u'9';
            else if (box.size() == 1 && box[0] >= u'0' && box[0] <= u'5')
                group += box;
            else
                return false;
        }
        (*groups)[s] = group;
    }
    return true;
}

ScaleManager::ScaleManager(MidiOutput& midi, ToolTimerFactory& timers)
    : midi_(midi), stopper_(timers.Make(StopperInterval)) {
    stopper_->onTick = [this] { StopperTick(); };
}

ScaleManager::~ScaleManager() = default;

void ScaleManager::Load() {
    board.ResetNoteLabels();
    board.ClearScaleBoard();
    if (Outcome made = CreateScalesFolderIfMissing(); !made)
        MsgBox("The built-in scales could not be written. " + made.error, vbExclamation);
    midi_.ProgramChange(ToolChannel, midi_.BankSelectValue, 24);
}

void ScaleManager::Unload() {
    stopper_->SetEnabled(false);
    midi_.AllNotesOff();
    midi_.ChannelNotesOff(ToolChannel);
}

int ScaleManager::ShowScale(int keyIndex, const QString& scaleFileName) {
    if (keyIndex < 0 || keyIndex >= ScaleKeys().size())
        keyIndex = int(ScaleKeys().indexOf("A"));
    const int offset = KeyOffset(ScaleKeys()[keyIndex]);
    // A missing, short or damaged file leaves the board empty.
    board.ShowScalePattern(offset, PatternDigitsFrom(ReadScaleText(scaleFileName)));
    return keyIndex;
}

void ScaleManager::NoteClick(int s, int slot) {
    if (s >= 0 && s < ScaleStrings && slot >= 0 && slot < ScaleSlots) {
        bool ok = false;
        const int fret = ParseVbInt(QStringView(board.Label(s, slot)), &ok);
        if (ok)
            midi_.NoteOn(ToolChannel, BaseNote[s] + fret, midi_.NoteVelocity);
    }
    stopper_->SetEnabled(true);
}

void ScaleManager::StopperTick() {
    stopper_->SetEnabled(false);
    midi_.AllNotesOff();
    midi_.ChannelNotesOff(ToolChannel);
}

void ScaleManager::DeleteScale(const QString& selectedFileName) {
    // With nothing selected there is nothing to delete: above all never the folder itself.
    if (selectedFileName.isEmpty())
        return;
    DeleteScaleFile(selectedFileName);
    if (ScaleListChanged)
        ScaleListChanged();
}

bool ScaleManager::SaveNewScale() {
    ScaleGroups groups;
    const QString name = entry.name;
    if (!entry.Groups(&groups) || name.isEmpty() || !IsPlainFileName(name)) {
        MsgBox("Scale was not saved, Please check your input.", vbCritical | vbOKOnly, "Error");
        return false;
    }
    if (const Outcome written = WriteScaleFile(name, groups); !written) {
        MsgBox(written.error, vbCritical | vbOKOnly, "Error");
        return false;
    }
    if (ScaleListChanged)
        ScaleListChanged();
    MsgBox("The new scale '" + name + "' has successfully been added to your list.",
           vbInformation | vbOKOnly, "Scale Added");
    entry.ResetScaleEntry();
    return true;
}
