#pragma once
// The language lines of the chord manager (156 to 192) and of the new-chord-type dialog (149 to
// 152): the designed texts, replaced line by line as far as the language file reaches.
#include "tools/chords/chord_manager.h"

#include <QString>
#include <QStringList>

#include <array>

inline constexpr int ChordManagerFirstLine = 156;
inline constexpr int ChordManagerLineCount = 37;
inline constexpr int ChordTypeDialogFirstLine = 149;
inline constexpr int ChordTypeDialogLineCount = 4;

struct ChordManagerTexts {
    // Lines 156 to 182 as captions; 183 to 192 are the messages.
    std::array<QString, 27> captions;
    ChordMessages messages;
    int linesRead = 0;

    ChordManagerTexts();
    // `block` holds lines 156 onwards, as many as the file had.
    void Apply(const QStringList& block);
    // The caption of language line `line` (156 to 182).
    const QString& Line(int line) const {
        return captions[std::size_t(line - ChordManagerFirstLine)];
    }
    QString WindowCaption() const { return "Quillfret - " + Line(156); }
    // Line 177 is applied and then at once replaced by line 178.
    const QString& NoteByNoteCaption() const;
};

struct ChordTypeDialogTexts {
    QString heading = "New Chord Type";
    QString instruction = "Please Select the Intervals for your new chord type:";
    QString nameLabel = "Name for new type:";
    QString initialName = "New Type";
    void Apply(const QStringList& block); // lines 149 onwards
};
