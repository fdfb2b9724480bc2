#include "sound/playback.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "sound/ctl_hi_pre_timer.h"
#include "sound/midi_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int Strings = ScoreDocument::RowsPerTrack;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// "r1" ... "r15": the closed repeat marks, with their count.
bool ClosedRepeat(std::string_view mark, int* count) {
    if (mark.size() < 2 || mark.size() > 3 || mark[0] != 'r')
        return false;
    int n = 0;
    for (const char ch : mark.substr(1)) {
        if (!IsDigit(ch))
            return false;
        n = n * 10 + (ch - '0');
    }
    if (n < 1 || n > 15)
        return false;
    *count = n;
    return true;
}

// Every mark but an open repeat, a bar line and none acts on a running repeat.
bool ActsOnRepeat(std::string_view mark) {
    return !mark.empty() && mark != "r" && mark != ".";
}

bool ReadListNumber(const QStringList& list, int index, int* value) {
    const QByteArray text = list.value(index).toLatin1();
    return Playback::ReadNumber(std::string_view(text.constData(), std::size_t(text.size())),
                                value);
}
} // namespace

void HiPreTimerClock::Start(int intervalMs) {
    timer_.SetInterval(intervalMs);
    timer_.SetEnabled(true);
}

void HiPreTimerClock::Stop() {
    timer_.SetEnabled(false);
}

Playback::Playback(ScoreDocument& doc, MidiOutput& midi, PlaybackClock& clock,
                   std::function<void(bool)> toggleMenus)
    : doc_(doc), midi_(midi), clock_(clock), toggleMenus_(std::move(toggleMenus)) {}

int Playback::IntervalFor(int flSpeed, bool flBoost) {
    const int speed = std::clamp(flSpeed, 20, 2000);
    int interval = RoundHalfEvenInt(60000.0 / speed);
    if (flBoost)
        interval = RoundHalfEvenInt(interval / 2.0);
    return interval;
}

bool Playback::ReadNumber(std::string_view text, int* value) {
    const auto number = ReadDecimal(text);
    if (!number)
        return false;
    *value = RoundHalfEvenInt(*number);
    return true;
}

void Playback::PlayAll() {
    Start(0);
}

void Playback::PlayFromHere() {
    doc_.GetCurrentXPosition();
    Start(doc_.FileXPosition);
}

void Playback::Start(int column) {
    if (toggleMenus_)
        toggleMenus_(false);
    doc_.PlayBackNoteNumber = column;
    const int interval = IntervalFor(doc_.flSpeed, doc_.flBoost);
    doc_.RepeatingNow = false;
    doc_.TimesRepeated = 0;
    doc_.LastRepeatPosition = 0;
    passes_.emplace(doc_.BarMarks, doc_.FileDataXSize);
    playing_ = true;
    StartPlaybackTimer(interval);
}

void Playback::Stop() {
    // Begun while the synthesizer was not ready, the playback is heard late; a stop is heard at
    // once.
    midi_.DropWaitingNotes();
    midi_.AllNotesOff();
    StopTimer();
}

void Playback::StopTimer() {
    doc_.PlayBackNoteNumber = 0;
    playing_ = false;
    clock_.Stop();
    if (toggleMenus_)
        toggleMenus_(true);
}

void Playback::StartPlaybackTimer(int ms) {
    clock_.Start(ms);
}

void Playback::Tick() {
    // A message box of a failing device runs its own event loop; a tick arriving there must not
    // play a column in the middle of this one.
    if (inTick_ || !playing_)
        return;
    inTick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inTick_};

    // A repeat jump or a jump mark plays further columns within this tick. They run in this
    // loop rather than nested calls, so a long run of jump marks cannot exhaust the stack;
    // `owing` holds, for every column that jumped back for a repeat, its jump flag: that column
    // still runs its last two steps once the repeated column is done.
    std::vector<bool> owing;
    auto mark = [this] { return doc_.BarMarks.View(doc_.PlayBackNoteNumber - 1); };
    for (;;) {
        const int c = doc_.PlayBackNoteNumber;
        if (c > doc_.FileDataXSize || !passes_->Played(doc_.BarMarks, doc_.FileDataXSize)) {
            // Past the spare column: this ends every column still owed in this tick too.
            StopTimer();
            midi_.AllNotesOff();
            return;
        }
        bool jump = PlayColumn(c);
        if (!playing_)
            return;
        doc_.PlayBackNoteNumber = c + 1;

        // The mark is read anew before each step: a step may have moved PlayBackNoteNumber.
        if (mark() == "r")
            doc_.LastRepeatPosition = doc_.PlayBackNoteNumber - 1;
        int count = 0;
        const int played = doc_.PlayBackNoteNumber - 1;
        if (!doc_.RepeatingNow && doc_.TimesRepeated == 0 && ClosedRepeat(mark(), &count) &&
            passes_->MayStart(played, doc_.LastRepeatPosition)) {
            passes_->Started(played, doc_.LastRepeatPosition);
            doc_.TimesRepeated = count;
            doc_.RepeatingNow = true;
        }
        if (ActsOnRepeat(mark()) && doc_.RepeatingNow && doc_.TimesRepeated > 0) {
            --doc_.TimesRepeated;
            doc_.PlayBackNoteNumber = doc_.LastRepeatPosition;
            owing.push_back(jump);
            continue;
        }
        for (;;) {
            if (ActsOnRepeat(mark()) && doc_.RepeatingNow && doc_.TimesRepeated == 0)
                doc_.RepeatingNow = false;
            if (jump && !doc_.RepeatingNow)
                break; // the next column sounds in this same tick
            if (owing.empty())
                return;
            jump = owing.back();
            owing.pop_back();
        }
    }
}

bool Playback::PlayColumn(int c) {
    const int bank = midi_.BankSelectValue;

    if (doc_.flreverb == 1) {
        bool sounding = false;
        for (int t = 0; t < doc_.TotalTracks && !sounding; ++t) {
            if (!doc_.TrackIsInstrument.Get(t))
                continue;
            for (int s = 0; s < Strings && !sounding; ++s)
                sounding = !doc_.NoteGrid.IsEmpty(c, t * Strings + s);
        }
        if (sounding)
            midi_.ChannelNotesOff(InstrumentChannel);
    }

    bool jump = false;
    for (int t = 0; t < doc_.TotalTracks; ++t) {
        const int firstRow = t * Strings;
        int velocity = 0;
        const bool hasVelocity = ReadListNumber(doc_.TrackVolumes, t, &velocity);
        auto scaled = [&](int row) {
            const int divisor = doc_.TechniqueGrid.View(c, row) == "g" ? 2 : 1;
            return RoundHalfEvenInt(double(velocity) / divisor);
        };

        if (doc_.TrackIsInstrument.Get(t)) {
            int program = 0;
            if (ReadListNumber(doc_.TrackInstruments, t, &program)) {
                midi_.ProgramChange(InstrumentChannel, bank, program);
                midi_.ProgramChange(RingChannel, bank, program);
            }
            for (int s = 0; s < Strings; ++s) {
                const int row = firstRow + s;
                const long long key = doc_.KeyOf(row, 0);
                if (doc_.NoteGrid.View(c, row) != "x" || !ScoreDocument::IsMidiKey(key))
                    continue;
                if (hasVelocity)
                    midi_.NoteOn(InstrumentChannel, key, velocity);
                midi_.NoteOff(InstrumentChannel, key);
            }
            for (int s = 0; s < Strings; ++s) {
                const int row = firstRow + s;
                int fret = 0;
                if (!hasVelocity || !ReadNumber(doc_.NoteGrid.View(c, row), &fret) ||
                    !ScoreDocument::IsMidiKey(doc_.KeyOf(row, fret)))
                    continue;
                const int key = int(doc_.KeyOf(row, fret));
                if (doc_.TechniqueGrid.View(c, row) == "r")
                    midi_.NoteOn(RingChannel, key, velocity);
                else
                    midi_.NoteOn(InstrumentChannel, key, scaled(row));
            }
            for (int s = 0; s < Strings; ++s) {
                const int row = firstRow + s;
                int fret = 0;
                if (doc_.TechniqueGrid.View(c, row) == "." &&
                    ReadNumber(doc_.NoteGrid.View(c, row), &fret) &&
                    ScoreDocument::IsMidiKey(doc_.KeyOf(row, fret)))
                    midi_.NoteOff(InstrumentChannel, int(doc_.KeyOf(row, fret)));
            }
        } else {
            for (int s = 0; s < Strings; ++s) {
                const int row = firstRow + s;
                int key = 0;
                if (hasVelocity && ReadNumber(doc_.NoteGrid.View(c, row), &key) &&
                    ScoreDocument::IsMidiKey(key))
                    midi_.NoteOn(DrumChannel, key, scaled(row));
            }
        }
        for (int s = 0; s < Strings; ++s)
            jump = jump || doc_.NoteGrid.View(c, firstRow + s) == ">";
    }
    return jump;
}
