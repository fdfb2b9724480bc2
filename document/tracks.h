#pragma once
// Adding and deleting tracks, as plain operations on the document. Neither switches the current
// track nor redraws: the main window selects the track afterwards (TrackNames_Click), which
// sends its program and redraws.
class ScoreDocument;

// Appends a track with every part of it in place: six empty rows tuned 13, "Untitled Track",
// program "24", volume "127", and its kind. Returns the new track's number, or 0 when the
// document already holds the most tracks its sizes allow (nothing changes then).
int AddTrack(ScoreDocument& doc, bool percussion);

// Deletes track `track` (from 1): its list items go and every later track moves up one, with its
// tuning, kind, notes and techniques. Bar marks, the length and the cursor stay. Returns false,
// changing nothing, for the only track or a track that does not exist.
bool DeleteTrack(ScoreDocument& doc, int track);
