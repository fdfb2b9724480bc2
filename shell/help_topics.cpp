/*
 * Holds the help window's text as constant data and hands it out by reference. The welcome text is
 * a plain string that stands apart from the table. The question rows sit in one array inside a
 * function, and a row's position is its identity, so a list filled from front to back can use its
 * own index to find the matching answer. Nothing here reads a file or changes after start, so
 * calls need no order and no cleanup.
 */
#include "shell/help_topics.h"

// The header's extern declaration has to be seen first: a const pointer at namespace scope is
// otherwise private to its source file, and users of the name would fail to link. The compiler
// joins the neighbouring literals with nothing between them, so each piece but the last ends in a
// space. Without it, "Drum " and "Machine" would run together. The line breaks in the source do
// not appear in the text.
const char* const HelpWelcomeText =
    "Quillfret lets you write, hear and print guitar tablature. Besides the tablature editor "
    "you will find a Chord Manager, a Scale Manager, a Tuning Manager, a Metronome, a Drum "
    "Machine, a Band Manager, Guitar Lessons and a Website Manager in the Tools menu. Choose a "
    "question above to learn more.";

// Gives access to the one table without copying it. The row count is part of the type, so
// HelpTopicCount and the rows must change together: a 36th row would not compile, while a missing
// row would compile and leave a last entry whose two pointers are null. The caller puts the
// question together: row 0 after "How do I " reads "How do I Create a New Tablature Document?",
// which is why each topic starts without those words and carries its own question mark.
const std::array<HelpTopic, HelpTopicCount>& HelpTopics() {
    // The outer braces belong to std::array and the inner ones to the plain array inside it. The
    // answers name menus, keys and note lengths as ordinary words, with no link to the tables that
    // define them, so a changed caption or key has to be changed here by hand. For instance, "Bend
    // = B" goes with key code 66 of the toolbar's bend button, and the lengths from 1 to 1/16 go
    // with its six note-length buttons. Inserting a row moves the index of those after it.
    static const std::array<HelpTopic, HelpTopicCount> topics = {{
        {"Create a New Tablature Document?",
         "To Create a new Tablature Document, click File, then New. Fill in the File "
         "Properties window that appears, and click Done."},
        {"Open a Tablature Document?",
         "To Open a saved Tablature Document, click File, then Open."},
        {"Save a Tablature Document?", "To Save a Tablature Document, click File, then Save."},
        {"Print a Tablature Document?",
         "Click File, then Print. The export window opens with the active track as a text "
         "file, which you can print or save."},
        {"Export a Document to a Text File?",
         "Click File, then Export, then Text File. The active track is shown as a text file in "
         "the export window, ready to be saved or printed."},
        {"Export a  Document to a MIDI File?",
         "Click File, then Export, then MIDI File. Choose the tracks to export and the name of "
         "the file, then click Export."},
        {"Import a Quillfret 2.1x File?",
         "Click File, then Import, then Quillfret 2.1x File, and choose the file. Quillfret "
         "converts it into a new Tablature Document."},
        {"Change file properties?",
         "To Change the Title, Author and Playback Speed of a Tablature Document, click File, "
         "then Properties."},
        {"Add Power Chords to my document?",
         "Click Edit, then Editing Mode, then Power Chord. Every root note you type on the low "
         "E or A string then becomes a power chord."},
        {"Avoid using the arrow keys?",
         "Click Edit, then Editing Mode, then Intelligent. The cursor then moves on by itself "
         "as you type, which makes writing solos quick."},
        {"See Musical Notation for my document?",
         "Click View, then Music Notation. The notation viewer shows the current staff as "
         "standard music notation; click it again to hide it."},
        {"Add Repeats to my document?",
         "Press Space to open a repeat. Press Shift and Space to close it, choose the number "
         "of repeats with the arrow keys and press Enter. Enter on its own inserts a bar "
         "separator, and U removes a repeat or a separator."},
        {"Use the chord calculator?",
         "Click Tools, then Chord Manager. Choose a key and a chord type, and the chord is "
         "shown and played. New Chord Type lets you add chord types of your own."},
        {"Save my own chords?",
         "Open the User Chords tab of the Chord Manager, fill in the tablature boxes, give the "
         "chord a name and click the save icon."},
        {"Quickly add any chord to my document?",
         "In the Chord Manager, choose Addition Mode under View Mode on the Options tab. Move "
         "through your document with the arrow buttons and click the Plus button to add the "
         "chord."},
        {"Generate, hear, and create scales?",
         "Click Tools, then Scale Manager. Choose a key and a scale to see it on the fretboard "
         "and hear it, or create and save scales of your own."},
        {"Save details about my band?",
         "Click Tools, then Band Manager. It keeps the details of your band and its members, "
         "a diary of your gigs, and lets you send mail to the members."},
        {"Tune my guitar?",
         "Click Tools, then Tuning Manager, and choose a preset or your own tuning. The "
         "loudspeaker icon beside a string plays its note over and over; the one at the bottom "
         "plays each string in turn."},
        {"Create and save my own tunings?",
         "In the Tuning Manager, set each string to the note you want, type a name for the "
         "tuning and click the save icon."},
        {"Save a list of my favorite websites?",
         "Click Tools, then Website Manager. Add the sites you like, and open them from there "
         "whenever you want."},
        {"View and create guitar lessons?",
         "Lessons are rich-text files. Click Tools, then Guitar Lessons to read them; to add a "
         "lesson, click the status bar of the lessons window, then Install Lesson."},
        {"Use a metronome to keep time?",
         "Click Tools, then Metronome. It keeps time at any speed and for any number of beats "
         "in a bar."},
        {"Use a drum machine to keep time?",
         "Click Tools, then Drum Machine. Write a pattern of up to sixteen steps, choose the "
         "speed and play it while you practise."},
        {"Change the settings of QF?", "To change various options, click Tools, then Options."},
        {"Hear my document?",
         "Once you have written a Tablature Document, hearing it is easy. Click Sound, then "
         "click Play."},
        {"Write a tablature document?",
         "Type a number key to write that fret on the string under the cursor, and X for a "
         "dead note. For frets above 9, type 1 or 2 followed by the second digit. Delete "
         "removes a note, the arrow keys move the cursor, and a right click lets you pick a "
         "note with the mouse."},
        {"Apply techniques to a note?",
         "To apply a technique to a note, choose the technique from the toolbar, and click "
         "it."},
        {"Change the length of a note?",
         "Select the note, then choose a note length on the toolbar: 1, 1/2, 1/3, 1/4, 1/8 or "
         "1/16."},
        {"Add or Remove a track?",
         "A Quillfret Document can contain up to 1024 Tracks. To add or remove a track, click "
         "the Track Menu."},
        {"Change the properties of a track?",
         "Click Track, then Properties. There you can set the tuning, the instrument, the name "
         "and the volume of the current track."},
        {"Change the track that I am editing?",
         "To switch between tracks, click the status bar in the main window (labelled 'Click "
         "here to change')."},
        {"Create and Edit Percussion Tracks?",
         "Click Track, then Add, and answer Yes to make it a percussion track. Double-click "
         "the tablature to open the percussion editor; click a drum to add it, and move with "
         "the arrow buttons."},
        {"Add techniques quickly?",
         "To quickly add techniques to a document, use the following shortcut keys: Bend = B, "
         "Hammer/Pull = H, Slide = S, Vibrato = V, Whammy = W, Dive/Return = D, Ghost Note = "
         "G, Harmonic = M, Fade in = F, Tapping = T, Slapping = L, Popping = O, Ring = R, Dead "
         "Note = X, Staccato = Z, Jump = J, Double Strike = K."},
        {"Get more help?", "To get more help, click Help, then Tech Support."},
        {"Stop MIDI Sounding Weird?",
         "If your MIDI sounds do not sound like their specified instrument names, or if the "
         "timing of playback is not very accurate, click Tools then Options, and choose "
         "another device from the list of devices."},
    }};
    // The reference stays valid for the rest of the program, because the array is static and its
    // strings are literals; callers may keep pointers to them and must not free them. Indexing
    // with [] is unchecked and valid from 0 to 34, where 34 is "Stop MIDI Sounding Weird?". An
    // index of -1, as lists use for no selection, has to be caught before the lookup.
    return topics;
}
