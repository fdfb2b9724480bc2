#pragma once
// The result of an operation that can fail on outside input (a file, a device, a typed name):
// whether it worked and, when not, a message to show the user. No exception crosses the Qt event
// loop, and nothing fails silently: every fallible operation of the program returns one of these.
#include <QString>

#include <utility>

struct Outcome {
    bool ok = true;
    QString error; // empty when ok; otherwise a sentence for the user

    static Outcome Success() { return {}; }
    static Outcome Failure(QString message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};
