#include "tools/scales/tuning_manager.h"

#include "platform/file_names.h"
#include "platform/msgbox.h"
#include "sound/midi_output.h"
#include "tools/scales/tuning_files.h"

TuningManager::TuningManager(MidiOutput& midi, ToolTimerFactory& timers)
    : midi_(midi), tmrTuner_(timers.Make(TunerInterval)),
      tmrTuneAll_(timers.Make(TuneAllInterval)) {
    tmrTuner_->onTick = [this] { TunerTick(); };
    tmrTuneAll_->onTick = [this] { TuneAllTick(); };
    for (int s = 0; s < TuningStrings; ++s)
        boxes_[s].text = StandardTuningName(s, StandardValue);
}

TuningManager::~TuningManager() = default;

void TuningManager::Load() {
    midi_.ProgramChange(ToolChannel, midi_.BankSelectValue, 24);
    MakeTuningsFolder();
}

void TuningManager::Unload() {
    tmrTuner_->SetEnabled(false);
    tmrTuneAll_->SetEnabled(false);
    SwitchOff();
}

void TuningManager::SwitchOff() {
    midi_.AllNotesOff();
    midi_.ChannelNotesOff(ToolChannel);
}

void TuningManager::SelectEntry(int s, int entry) {
    if (s < 0 || s >= TuningStrings || entry < 0 || entry >= TuningEntries)
        return;
    boxes_[s].selection = entry;
    boxes_[s].text = StandardTuningName(s, entry + 1);
    StringChanged(s);
}

void TuningManager::TypeText(int s, const QString& text) {
    if (s < 0 || s >= TuningStrings)
        return;
    boxes_[s].text = text;
    boxes_[s].selection = -1;
    presetText_ = CustomTuningText;
    presetIndex_ = -1;
    if (marked_[s] && tmrTuner_->Enabled())
        tunerNote_ = ShownPitch(s);
}

void TuningManager::SetStringCombos(const TuningEntriesSet& entries) {
    for (int s = 0; s < TuningStrings; ++s)
        SelectEntry(s, entries[s]);
}

void TuningManager::StringChanged(int s) {
    presetText_ = CustomTuningText;
    presetIndex_ = -1;
    // Two clicks: a tuner sounding this string restarts on the new pitch; anything else stops.
    TunerButton_Click(s);
    TunerButton_Click(s);
}

void TuningManager::ChoosePreset(int index) {
    if (index < 0 || index >= TuningPresetCount)
        return;
    presetIndex_ = index;
    presetText_ = QString::fromLatin1(TuningPresets()[index].name);
    Combo1_Click();
}

void TuningManager::TypePresetText(const QString& text) {
    presetText_ = text;
}

void TuningManager::Combo1_Click() {
    const TuningPreset* preset = FindTuningPreset(presetText_);
    if (!preset)
        return;
    const int index = int(preset - TuningPresets().data());
    SetStringCombos(preset->entries);
    // The strings' handling wrote "(custom tuning)"; the box goes on naming the preset chosen.
    presetIndex_ = index;
    presetText_ = QString::fromLatin1(preset->name);
}

bool TuningManager::TunerRunning() const {
    return tmrTuner_->Enabled();
}
bool TuningManager::TuneAllRunning() const {
    return tmrTuneAll_->Enabled();
}

void TuningManager::TunerButton_Click(int s) {
    if (marked_[s]) {
        tmrTuner_->SetEnabled(false);
        marked_[s] = false;
        SwitchOff();
        tuneAllEnabled_ = true;
        return;
    }
    tmrTuneAll_->SetEnabled(false);
    tuneAllMarked_ = false;
    marked_.fill(false);
    tuneAllEnabled_ = false;
    // A cycle stopped this way leaves the string buttons usable, as in every state but tune-all.
    stringButtonsEnabled_ = true;
    marked_[s] = true;
    StartStringTuner(s);
}

int TuningManager::ShownEntry(int s) const {
    if (boxes_[s].selection >= 0)
        return boxes_[s].selection;
    const int named = EntryNamed(s, boxes_[s].text);
    return named >= 0 ? named : StandardEntry;
}

int TuningManager::ShownPitch(int s) const {
    return StandardOpenPitch[s] + ShownEntry(s) - StandardEntry;
}

void TuningManager::FixMissingSelection(int s) {
    if (boxes_[s].selection < 0)
        SelectEntry(s, ShownEntry(s));
}

void TuningManager::StartStringTuner(int s) {
    FixMissingSelection(s);
    tunerNote_ = ShownPitch(s);
    tmrTuner_->SetEnabled(true); // a running tuner keeps its pace
}

void TuningManager::TunerTick() {
    midi_.NoteOn(ToolChannel, tunerNote_, midi_.NoteVelocity);
    tmrTuneAll_->SetEnabled(false);
}

void TuningManager::TuneAll_Click() {
    for (int s = 0; s < TuningStrings; ++s)
        FixMissingSelection(s);
    if (tuneAllMarked_) {
        tuneAllMarked_ = false;
        tmrTuneAll_->SetEnabled(false);
        SwitchOff();
        stringButtonsEnabled_ = true;
        return;
    }
    tuneAllStep_ = 0;
    tmrTuneAll_->SetEnabled(true);
    tuneAllMarked_ = true;
    marked_.fill(false);
    stringButtonsEnabled_ = false;
}

void TuningManager::TuneAllTick() {
    tmrTuner_->SetEnabled(false);
    if (tuneAllStep_ == 10)
        tuneAllStep_ = 0;
    if (tuneAllStep_ >= 1 && tuneAllStep_ <= 6) {
        midi_.NoteOn(ToolChannel, ShownPitch(tuneAllStep_ - 1), midi_.NoteVelocity);
    }
    ++tuneAllStep_;
}

TuningValues TuningManager::AssignValues() const {
    std::array<QString, TuningStrings> texts;
    for (int s = 0; s < TuningStrings; ++s)
        texts[s] = boxes_[s].text;
    return ValuesFromTexts(texts);
}

void TuningManager::SaveTuning(const QString& name) {
    TuningEntriesSet entries;
    for (int s = 0; s < TuningStrings; ++s) {
        FixMissingSelection(s);
        entries[s] = boxes_[s].selection;
    }
    // A name that cannot be a file name gets the window's own message; a failed write says
    // which file and why.
    const Outcome written = IsPlainFileName(name) ? SaveTuningFile(name, entries)
                                                  : Outcome::Failure(messages.strSaveFailed);
    if (!written) {
        MsgBox(written.error, vbExclamation);
        return;
    }
    if (TuningListChanged)
        TuningListChanged();
    MsgBox(messages.strTuningSavedStart + " '" + name + "' " + messages.strTuningSavedEnd,
           vbInformation);
}

void TuningManager::LoadTuning(const QString& fileName) {
    QString code;
    if (!ReadTuningCode(fileName, &code)) {
        MsgBox(messages.strLoadFailedStart + " '" + fileName + "' " + messages.strLoadFailedEnd,
               vbExclamation);
        ChoosePreset(0);
        return;
    }
    for (int s = 0; s < TuningStrings && s < code.size(); ++s) {
        const char16_t letter = code[s].unicode();
        if (letter >= u'A' && letter <= u'Y')
            SelectEntry(s, letter - u'A');
    }
}

void TuningManager::DeleteTuning(const QString& selectedFileName) {
    if (selectedFileName.isEmpty())
        return;
    if (MsgBox(messages.strDeleteTuningQuestion + " '" + selectedFileName + "' ?",
               vbYesNo | vbExclamation) != vbYes)
        return;
    DeleteTuningFile(selectedFileName);
    if (TuningListChanged)
        TuningListChanged();
}
