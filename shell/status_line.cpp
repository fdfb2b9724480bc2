#include "shell/status_line.h"

#include "language/own_messages.h"

QString StatusLineText(const StatusLineWords& w, const StatusLineState& s) {
    const auto n = [](int v) { return QString::number(v); };
    if (!s.DebugMode)
        return w.strTrack + " " + n(s.CurrentTrack) + " " + w.strOf + " " + n(s.TotalTracks) +
               ", " + w.strStaff + " " + n(s.CurrentStaff) + " " + w.strOf + " " + n(s.TotalStaves);
    // The note number comes from the cursor, not from FileXPosition, which may be stale.
    return "horizontal spacing: " + n(s.HorizontalSpacing) +
           ". note number: " + n(s.CurrentNoteNumber + s.CurrentStaff * 32 - 32) +
           ". String number: " + n(s.StringNumber) + ". Total Staves: " + n(s.TotalStaves) +
           ". Staffnum: " + n(s.CurrentStaff) + " YSIZE " + n(s.FileDataYSize) + " XSIZE " +
           n(s.FileDataXSize) + " XPOS " + n(s.FileXPosition) + " Top Staff " + n(s.TopStaff) +
           " visible Staffs " + n(s.VisibleStaffs);
}

QString SoundLineText(const SoundStatus& sound) {
    switch (sound.kind) {
    case SoundStatus::Sounding:
        return {};
    case SoundStatus::Loading:
        return OwnMessageText(OwnMessage::SoundsLoading);
    case SoundStatus::NoAudioOutput:
        return OwnMessageText(OwnMessage::NoAudioOutput);
    case SoundStatus::NoSoundFont:
        return OwnMessageText(OwnMessage::NoSoundFont);
    case SoundStatus::SoundFontFailed:
        return OwnMessageText(OwnMessage::SoundFontFailed)
            .arg(QString::fromStdString(sound.soundFont), QString::fromStdString(sound.reason));
    }
    return {};
}
