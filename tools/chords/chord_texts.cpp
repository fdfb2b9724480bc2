/*
 * Fills two sets of window texts in two steps: the designed English ones come first, then the
 * language lines handed to Apply are written over them by position. A block that ends early leaves
 * the later texts as they were, so a short language file still gives complete captions.
 */
#include "tools/chords/chord_texts.h"

ChordManagerTexts::ChordManagerTexts() {
    static const char* const designed[27] = {
        "Chord Manager",
        "<no chord>",
        "Click the + to add the current chord to your document.",
        "Strum with mouse",
        "Chord Calculator",
        "Calculator",
        "Key:",
        "Chord Type:",
        "Notes:",
        "Intervals / Chord Construction:",
        "Delete This Type",
        "New Chord Type...",
        "User Chords",
        "Find:",
        "New User Chord",
        "Fill in the tab boxes to make a new chord. Leave the box blank for a closed string.",
        "Name:",
        "(new chord)",
        "Options",
        "Chord Options",
        "Play Chords as soon as they are loaded",
        "Play Chords note by note",
        "Play Chords note by note",
        "Miscellaneous",
        "Calculator Style:",
        "View Mode:",
        "Play Speed:",
    };
    for (int i = 0; i < 27; ++i)
        captions[std::size_t(i)] = QString::fromLatin1(designed[i]);
}

void ChordManagerTexts::Apply(const QStringList& block) {
    QString* messageLines[10] = {
        &messages.percussionTrackNotice, &messages.badFretStart,   &messages.badFretEnd,
        &messages.deleteChordQuestion,   &messages.saveTypeFailed, &messages.chordSavedStart,
        &messages.chordSavedEnd,         &messages.badFretOnSave,  &messages.deleteTypeStart,
        &messages.deleteTypeEnd};
    linesRead = std::min<int>(int(block.size()), ChordManagerLineCount);
    for (int i = 0; i < linesRead; ++i) {
        if (i < int(captions.size()))
            captions[std::size_t(i)] = block[i];
        else
            *messageLines[i - int(captions.size())] = block[i];
    }
}

const QString& ChordManagerTexts::NoteByNoteCaption() const {
    return linesRead > 178 - ChordManagerFirstLine ? Line(178) : Line(177);
}

void ChordTypeDialogTexts::Apply(const QStringList& block) {
    QString* lines[] = {&heading, &instruction, &nameLabel, &initialName};
    for (int i = 0; i < std::min<int>(int(block.size()), ChordTypeDialogLineCount); ++i)
        *lines[i] = block[i];
}
