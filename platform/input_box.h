#pragma once
// Visual Basic's InputBox: a prompt with one line of text to type, behind the same kind of seam
// as MsgBox, so that tests answer it instead of a person.
#include <QString>

#include <functional>
#include <optional>

// The typed text, or "" when the user cancels (as VB's InputBox). An empty title means the
// program's title.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// A test's answer: the typed text, or nullopt for Cancel. It sees every prompt.
using InputBoxAnswerer = std::function<std::optional<QString>(
    const QString& prompt, const QString& title, const QString& defaultText)>;
// Each setter returns what it replaces, so that a test can put it back.
InputBoxAnswerer SetInputBoxAnswerer(InputBoxAnswerer answerer);
// Answers in place of the real prompt while no answerer is set (see SetMsgBoxFallback).
InputBoxAnswerer SetInputBoxFallback(InputBoxAnswerer fallback);
