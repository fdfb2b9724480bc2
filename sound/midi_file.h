#pragma once
// A small standard MIDI file writer driven through numbered properties and actions: the export
// sets the file name, the tempo, the track number and each event's four values, and runs the
// actions that start, close and write the tracks.
//
// The file is format 1: a first track holding only the tempo, then the numbered tracks in number
// order. One column of the score is a sixteenth: the division is 4 x D ticks per quarter, where D
// is the column length (property 16) rounded, and delta times count ticks.
#include "platform/outcome.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <bitset>
#include <map>
#include <vector>

class MIDIFile {
public:
    enum Property {
        PropAction = 1,
        PropTrackNumber = 8,
        PropFileName = 9,
        PropStatus = 10,
        PropData1 = 11,
        PropData2 = 12,
        PropDelta = 13,
        PropTempo = 16,
    };
    enum Action {
        ActWrite = 2,
        ActNewFile = 3,
        ActCloseTrack = 4,
        ActAppendEvent = 6,
        ActBeginTrack = 9,
    };

    // Property 1 runs the action given as its value.
    void SetProperty(int number, const QVariant& value);
    QVariant GetProperty(int number) const;
    void RunAction(int action);

    // The first failure since action 3 (a bad value, an event outside a track, a failed write);
    // success when there was none.
    const Outcome& Result() const { return result_; }
    // The file as action 2 writes it.
    QByteArray Bytes() const;

    // When set, closing a track first ends every key the track left sounding: a note-off
    // (0x80 + channel, key, 0) per key, in channel and key order, at the end-of-track's time.
    void SetEndSoundingNotes(bool on) { endSounding_ = on; }

    int Division() const;
    int TempoMicroseconds() const;

private:
    struct Track {
        int number = 0;
        QByteArray events;
        std::bitset<16 * 128> sounding; // channel * 128 + key
    };
    void Fail(const QString& message);
    void CloseTrack();
    int ColumnTicks() const;

    QString fileName_;
    double tempo_ = 125.0;
    int status_ = 0, data1_ = 0, data2_ = 0, delta_ = 0;
    bool data1Ok_ = true;
    bool open_ = false;
    bool endSounding_ = false;
    Track current_;
    std::map<int, QByteArray> tracks_;
    Outcome result_;
};
