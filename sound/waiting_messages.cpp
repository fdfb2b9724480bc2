#include "sound/waiting_messages.h"

#include <algorithm>
#include <utility>

namespace {
// Far more than a slow SoundFont's wait can gather from a busy playback; a flood beyond that is
// not kept.
constexpr size_t kMostWaiting = size_t{1} << 16;

// Notes and what bends or presses them sound for a time; the rest sets up a channel.
bool IsNote(uint8_t status) {
    const int kind = status & 0xF0;
    return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

bool IsNoteOn(uint8_t status, uint8_t velocity) {
    return (status & 0xF0) == 0x90 && velocity > 0;
}

// All sound off, all notes off: with nothing sounding yet they end nothing.
bool IsSoundOff(uint8_t status, uint8_t controller) {
    return (status & 0xF0) == 0xB0 && (controller == 120 || controller == 123);
}

// Two messages of which only the later counts: the same controller, or the same program change,
// pressure or bend, of one channel.
bool SameSetting(const auto& a, const auto& b) {
    return a.status == b.status && ((a.status & 0xF0) != 0xB0 || a.data1 == b.data1);
}
} // namespace

WaitingMessages::WaitingMessages(std::function<Clock::time_point()> now) : now_(std::move(now)) {}

bool WaitingMessages::Send(uint8_t status, uint8_t data1, uint8_t data2) {
    const std::lock_guard lock(mutex_);
    switch (state_) {
    case State::Failed:
        return false;
    case State::Dropping:
        return true;
    case State::Direct:
        sink_(status, data1, data2);
        return true;
    case State::Waiting:
    case State::Replaying:
        if (waiting_.size() < kMostWaiting)
            waiting_.push_back({status, data1, data2, now_()});
        return true;
    }
    return true;
}

void WaitingMessages::DropWaitingNotes() {
    {
        const std::lock_guard lock(mutex_);
        std::deque<Message> kept;
        for (const Message& m : waiting_) {
            if (IsNote(m.status) || IsSoundOff(m.status, m.data1))
                continue;
            std::erase_if(kept, [&m](const Message& k) { return SameSetting(k, m); });
            kept.push_back(m);
        }
        // With no note before it any more, what is kept goes out as soon as the synthesizer can
        // sound.
        waiting_ = std::move(kept);
        // What sounds now must stop now, and what is sent next goes out at once.
        if (state_ == State::Replaying) {
            for (const Message& m : waiting_)
                sink_(m.status, m.data1, m.data2);
            waiting_.clear();
            state_ = State::Direct;
        }
    }
    changed_.notify_all();
}

void WaitingMessages::Start(Sink sink) {
    {
        const std::lock_guard lock(mutex_);
        if (state_ != State::Waiting)
            return;
        sink_ = std::move(sink);
        if (waiting_.empty()) {
            state_ = State::Direct;
        } else {
            state_ = State::Replaying;
            // The first note that sounds is due now, the rest spaced after it. What came before
            // it set up channels or ended notes that nothing sounded yet, so it goes out at once:
            // the start-up's program, sent long before a note is typed, must not make that note
            // as late as itself.
            const auto first = std::find_if(waiting_.begin(), waiting_.end(), [](const Message& m) {
                return IsNoteOn(m.status, m.data2);
            });
            if (first != waiting_.end())
                late_ = now_() - first->sent;
        }
    }
    changed_.notify_all();
}

void WaitingMessages::Refuse(bool failed) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear();
        state_ = failed ? State::Failed : State::Dropping;
    }
    changed_.notify_all();
}

std::optional<WaitingMessages::Clock::time_point> WaitingMessages::PlayDue() {
    const std::lock_guard lock(mutex_);
    return PlayDueLocked();
}

std::optional<WaitingMessages::Clock::time_point> WaitingMessages::PlayDueLocked() {
    if (state_ != State::Replaying)
        return std::nullopt;
    const Clock::time_point now = now_();
    while (!waiting_.empty() && waiting_.front().sent + late_ <= now) {
        const Message m = waiting_.front();
        waiting_.pop_front();
        sink_(m.status, m.data1, m.data2);
    }
    if (waiting_.empty()) {
        state_ = State::Direct;
        changed_.notify_all();
        return std::nullopt;
    }
    return waiting_.front().sent + late_;
}

void WaitingMessages::Replay() {
    std::unique_lock lock(mutex_);
    // Until the synthesizer has been started or refused.
    changed_.wait(lock, [this] { return state_ != State::Waiting; });
    // Woken early, it looks again: a stop may have made the rest due, or ended the replay.
    while (const auto due = PlayDueLocked())
        changed_.wait_until(lock, *due);
}

void WaitingMessages::Stop() {
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear();
        if (state_ != State::Failed)
            state_ = State::Dropping;
    }
    changed_.notify_all();
}

void WaitingMessages::WaitDrained() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::Waiting && state_ != State::Replaying; });
}
