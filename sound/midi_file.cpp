#include "sound/midi_file.h"

#include "platform/atomic_write.h"
#include "platform/numbers.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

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

QByteArray Chunk(const char* tag, const QByteArray& body) {
    QByteArray out(tag, 4);
    AppendBig(out, quint32(body.size()), 4);
    out.append(body);
    return out;
}

int Data(int value) {
    return std::clamp(value, 0, 127);
}

} // namespace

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
        current_.number = asInt();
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
        return current_.number;
    case PropTempo:
        return tempo_;
    default:
        return {};
    }
}

void MIDIFile::CloseTrack() {
    if (!open_)
        return;
    open_ = false;
    // A track never numbered holds nothing of the score.
    if (current_.number < 1)
        return;
    QByteArray& body = tracks_[current_.number];
    body = current_.events;
    quint32 delta = quint32(ColumnTicks());
    for (size_t i = 0; endSounding_ && i < current_.sounding.size(); ++i) {
        if (!current_.sounding[i])
            continue;
        AppendVlq(body, delta);
        body.append(char(0x80 + i / 128));
        body.append(char(i % 128));
        body.append('\0');
        delta = 0;
    }
    AppendVlq(body, delta);
    body.append("\xFF\x2F\x00", 3);
}

void MIDIFile::RunAction(int action) {
    switch (action) {
    case ActNewFile:
        tracks_.clear();
        current_ = {};
        open_ = false;
        result_ = Outcome::Success();
        break;
    case ActCloseTrack:
        CloseTrack();
        break;
    case ActBeginTrack:
        CloseTrack();
        current_ = {};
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
        QByteArray& out = current_.events;
        AppendVlq(out, quint32(std::max(delta_, 0)));
        const int status = std::clamp(status_, 0x80, 0xEF);
        out.append(char(status));
        out.append(char(Data(data1_)));
        // Program change and channel pressure carry one data byte.
        if ((status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0)
            out.append(char(Data(data2_)));
        const size_t key = size_t(status & 0x0F) * 128 + size_t(Data(data1_));
        if ((status & 0xF0) == 0x90)
            current_.sounding[key] = Data(data2_) > 0;
        else if ((status & 0xF0) == 0x80)
            current_.sounding[key] = false;
        break;
    }
    case ActWrite: {
        CloseTrack();
        if (!result_.ok)
            break;
        const Outcome written = AtomicWrite(QFile::encodeName(fileName_).toStdString(), Bytes());
        if (!written.ok)
            Fail(written.error);
        break;
    }
    default:
        Fail(QStringLiteral("The MIDI file could not be written: unknown action %1.").arg(action));
        break;
    }
}

QByteArray MIDIFile::Bytes() const {
    QByteArray header;
    AppendBig(header, 1, 2);
    AppendBig(header, quint32(tracks_.size() + 1), 2);
    AppendBig(header, quint32(Division()), 2);
    QByteArray tempo("\x00\xFF\x51\x03", 4);
    AppendBig(tempo, quint32(TempoMicroseconds()), 3);
    tempo.append("\x00\xFF\x2F\x00", 4);
    QByteArray out = Chunk("MThd", header) + Chunk("MTrk", tempo);
    for (const auto& [number, body] : tracks_)
        out += Chunk("MTrk", body);
    return out;
}
