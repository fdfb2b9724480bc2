#pragma once
// A small standard MIDI file writer driven through numbered properties and actions: the export
// sets the file name, the tempo, the track number and each event's four values, and runs the
// actions that start, close and write the tracks.
//
// The file is format 1: a first track holding only the tempo, then the numbered tracks in the
// order they were begun (the export numbers them in that order). One column of the score is a
// sixteenth: the division is 4 x D ticks per quarter, where D is the column length (property 16)
// rounded, and delta times count ticks.
//
// The file is written as it is made, so that a long one never sits in memory: action 3 starts it
// beside the path of property 9, each track goes to the disk in pieces, and action 2 fills in the
// header and the lengths and puts the file in place. Until then the path keeps what it held, and
// a file never finished leaves nothing behind.
#include "platform/outcome.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <bitset>
#include <memory>

class AtomicFile;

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

    MIDIFile();
    ~MIDIFile();

    // Property 1 runs the action given as its value.
    void SetProperty(int number, const QVariant& value);
    QVariant GetProperty(int number) const;
    void RunAction(int action);

    // The first failure since action 3 (a bad value, an event outside a track, a failed write);
    // success when there was none.
    const Outcome& Result() const { return result_; }

    int Division() const;
    int TempoMicroseconds() const;

private:
    void Fail(const QString& message);
    void StartFile();
    void CloseTrack();
    void Flush();
    void FinishFile();
    int ColumnTicks() const;

    QString fileName_;
    double tempo_ = 125.0;
    int status_ = 0, data1_ = 0, data2_ = 0, delta_ = 0;
    bool data1Ok_ = true;
    bool open_ = false;
    int number_ = 0; // of the open track
    // The open track's bytes not yet on the disk, and where its chunk starts in the file (-1
    // until its first piece is written).
    QByteArray pending_;
    qsizetype trackStart_ = -1;
    std::bitset<16 * 128> sounding_; // channel * 128 + key, of the open track
    int tracks_ = 0;                 // finished, after the tempo track
    std::unique_ptr<AtomicFile> file_;
    Outcome result_;
};
