#pragma once
// Messages for a synthesizer that cannot sound yet: it is being made, or its SoundFont loads.
// Each waits with the time it was sent. Once the synthesizer can sound they are played with the
// spacing they were sent with, so that a note and its stop sent 250 ms apart are heard for
// 250 ms however long both waited; a playback begun meanwhile is heard from its start. What is
// sent while they play goes behind them, spacing kept; once the last has been played, sending
// is direct again. A stop ends all that: what it stopped is never heard late, and what comes
// after it does not wait behind it.
//
// One lock orders everything: a message is queued, played or sent direct under it, and the
// change to direct sending happens under it with the last waiting message played, so nothing
// overtakes.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

class WaitingMessages {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(uint8_t status, uint8_t data1, uint8_t data2)>;

    // `now` stamps the messages and says when they are due; a test passes its own clock.
    explicit WaitingMessages(std::function<Clock::time_point()> now = Clock::now);

    // The program's side. False once the synthesizer turned out impossible to make.
    bool Send(uint8_t status, uint8_t data1, uint8_t data2);
    // The device was closed, or the sound stopped: nothing that waits is heard late. Its notes
    // are dropped; of its controllers and program changes only the last value of each stays,
    // for the notes that follow, and goes out first, at once. Whatever is sent later is due
    // from the moment the synthesizer can sound, spaced as it was sent.
    void DropWaitingNotes();

    // The synthesizer's side, once it is made. It can sound: the first waiting message is due
    // now, each later one as long after it as it was sent.
    void Start(Sink sink);
    // It will never sound: what waits and what comes later is dropped; `failed` makes Send say
    // so.
    void Refuse(bool failed);
    // Plays every waiting message that is due; the time the next one is due, nullopt when none
    // waits.
    std::optional<Clock::time_point> PlayDue();
    // Plays the waiting messages as they fall due, sleeping to each one's time, until none
    // waits or Stop. Runs on the synthesizer's thread; the clock must be the steady clock.
    void Replay();
    // Ends Replay; everything later is dropped.
    void Stop();
    // Waits until the synthesizer has been started or refused and nothing waits any more.
    void WaitDrained();

private:
    struct Message {
        uint8_t status, data1, data2;
        Clock::time_point sent;
    };
    enum class State { Waiting, Replaying, Direct, Dropping, Failed };
    std::optional<Clock::time_point> PlayDueLocked();

    std::function<Clock::time_point()> now_;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Waiting;
    std::deque<Message> waiting_;
    Sink sink_;
    // How long the waiting messages are late: added to each one's time to make it due.
    Clock::duration late_{};
};
