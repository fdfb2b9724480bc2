#include "sound/midi_file.h"

#include "platform/atomic_write.h"
#include "platform/numbers.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// The open track goes to the disk in pieces of about this size.
constexpr qsizetype PieceSize = 1 << 20;
// The header chunk and the tempo track, written last at the file's start.
constexpr qsizetype HeadSize = 8 + 6 + 8 + 11;

void AppendVlq(QByteArray& out, quint32 value) {
    unsigned char bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7F;
    while (value >>= 7)
        bytes[n++] = 0x80 | (value & 0x7F);
    while (n > 0)
        out.append(char(bytes[--n]));
}

void AppendBig(QByteArray& out, quint32 value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

int Data(int value) {
    return std::clamp(value, 0, 127);
}

} // namespace

MIDIFile::MIDIFile() = default;
MIDIFile::~MIDIFile() = default;

void MIDIFile::Fail(const QString& message) {
    if (result_.ok)
        result_ = Outcome::Failure(message);
}

int MIDIFile::ColumnTicks() const {
    const int d = RoundHalfEvenInt(tempo_);
    return std::max(d, 1);
}

int MIDIFile::Division() const {
    return std::min(ColumnTicks() * 4, 0x7FFF);
}

int MIDIFile::TempoMicroseconds() const {
    return std::clamp(RoundHalfEvenInt(tempo_ * 4000.0), 1, 0xFFFFFF);
}

void MIDIFile::SetProperty(int number, const QVariant& value) {
    bool ok = true;
    auto asInt = [&]() {
        if (value.typeId() == QMetaType::Int)
            return value.toInt();
        const QString text = value.toString();
        int n = ParseVbInt(QStringView(text), &ok);
        if (!ok) {
            // A key computed as a double arrives as "67" or 67.0.
            const double d = value.toDouble(&ok);
            n = ok ? RoundHalfEvenInt(d) : 0;
        }
        return n;
    };
    switch (number) {
    case PropAction:
        RunAction(asInt());
        break;
    case PropTrackNumber:
        number_ = asInt();
        break;
    case PropFileName:
        fileName_ = value.toString();
        break;
    case PropStatus:
        status_ = asInt();
        break;
    case PropData1:
        data1_ = asInt();
        data1Ok_ = ok;
        break;
    case PropData2:
        data2_ = asInt();
        break;
    case PropDelta:
        delta_ = asInt();
        break;
    case PropTempo: {
        const double t = value.toDouble(&ok);
        if (ok && t > 0 && std::isfinite(t))
            tempo_ = t;
        else
            ok = false;
        break;
    }
    default:
        ok = false;
        break;
    }
    if (!ok)
        Fail(QStringLiteral("The MIDI file could not be written: property %1 cannot take \"%2\".")
                 .arg(number)
                 .arg(value.toString()));
}

QVariant MIDIFile::GetProperty(int number) const {
    switch (number) {
    case PropFileName:
        return fileName_;
    case PropTrackNumber:
        return number_;
    case PropTempo:
        return tempo_;
    default:
        return {};
    }
}

void MIDIFile::StartFile() {
    file_ = std::make_unique<AtomicFile>(QFile::encodeName(fileName_).toStdString());
    if (const Outcome opened = file_->Open(); !opened) {
        file_.reset();
        Fail(opened.error);
        return;
    }
    // Room for the header and the tempo track, which are known at the end.
    file_->Write(QByteArray(HeadSize, '\0'));
}

void MIDIFile::Flush() {
    // A track not yet numbered may still turn out to hold nothing of the score.
    if (number_ < 1)
        return;
    if (!file_) {
        pending_.clear(); // the file could not be started: nothing to keep
        return;
    }
    if (trackStart_ < 0) {
        trackStart_ = file_->Written();
        file_->Write(QByteArrayView("MTrk\0\0\0\0", 8));
    }
    file_->Write(pending_);
    pending_.clear();
}

void MIDIFile::CloseTrack() {
    if (!open_)
        return;
    open_ = false;
    // A track never numbered holds nothing of the score.
    if (number_ < 1) {
        pending_.clear();
        return;
    }
    // Every key the track left sounding ends: a note-off (0x80 + channel, key, 0) per key, in
    // channel and key order, at the end-of-track's time, so that no player keeps it on.
    quint32 delta = quint32(ColumnTicks());
    for (size_t i = 0; i < sounding_.size(); ++i) {
        if (!sounding_[i])
            continue;
        AppendVlq(pending_, delta);
        pending_.append(char(0x80 + i / 128));
        pending_.append(char(i % 128));
        pending_.append('\0');
        delta = 0;
    }
    AppendVlq(pending_, delta);
    pending_.append("\xFF\x2F\x00", 3);
    Flush();
    if (file_) {
        QByteArray length;
        AppendBig(length, quint32(file_->Written() - trackStart_ - 8), 4);
        file_->WriteAt(trackStart_ + 4, length);
    }
    ++tracks_;
}

void MIDIFile::FinishFile() {
    CloseTrack();
    if (!result_.ok || !file_) {
        file_.reset(); // the path keeps what it held
        return;
    }
    QByteArray head("MThd\0\0\0\x06", 8);
    AppendBig(head, 1, 2);
    AppendBig(head, quint32(tracks_ + 1), 2);
    AppendBig(head, quint32(Division()), 2);
    head.append("MTrk\0\0\0\x0B\x00\xFF\x51\x03", 12);
    AppendBig(head, quint32(TempoMicroseconds()), 3);
    head.append("\x00\xFF\x2F\x00", 4);
    file_->WriteAt(0, head);
    const Outcome written = file_->Commit();
    file_.reset();
    if (!written.ok)
        Fail(written.error);
}

void MIDIFile::RunAction(int action) {
    switch (action) {
    case ActNewFile:
        file_.reset();
        pending_.clear();
        tracks_ = 0;
        number_ = 0;
        open_ = false;
        result_ = Outcome::Success();
        StartFile();
        break;
    case ActCloseTrack:
        CloseTrack();
        break;
    case ActBeginTrack:
        CloseTrack();
        number_ = 0;
        trackStart_ = -1;
        sounding_.reset();
        open_ = true;
        break;
    case ActAppendEvent: {
        if (!open_) {
            Fail(QStringLiteral("The MIDI file could not be written: an event lies outside a "
                                "track."));
            break;
        }
        if (!data1Ok_)
            break;
        QByteArray& out = pending_;
        AppendVlq(out, quint32(std::max(delta_, 0)));
        const int status = std::clamp(status_, 0x80, 0xEF);
        out.append(char(status));
        out.append(char(Data(data1_)));
        // Program change and channel pressure carry one data byte.
        if ((status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0)
            out.append(char(Data(data2_)));
        const size_t key = size_t(status & 0x0F) * 128 + size_t(Data(data1_));
        if ((status & 0xF0) == 0x90)
            sounding_[key] = Data(data2_) > 0;
        else if ((status & 0xF0) == 0x80)
            sounding_[key] = false;
        if (pending_.size() >= PieceSize)
            Flush();
        break;
    }
    case ActWrite:
        FinishFile();
        break;
    default:
        Fail(QStringLiteral("The MIDI file could not be written: unknown action %1.").arg(action));
        break;
    }
}
