#pragma once
// genmidi.txt in the program folder: one General MIDI program name per line, line i (from 0)
// naming program i.
#include <QString>
#include <QStringList>

// Every name the file holds, in program order; none when the file cannot be read.
QStringList InstrumentNames();

// The name of program n; empty when the file holds no line n.
QString InstrumentName(int n);
