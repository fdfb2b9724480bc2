#include "shell/texts/instrument_names.h"

#include "platform/program_folder.h"
#include "language/language_file.h"

QStringList InstrumentNames() {
    return ReadLanguageLines(InProgramFolder("genmidi.txt")).value_or(QStringList());
}

QString InstrumentName(int n) {
    const QStringList names = InstrumentNames();
    if (n < 0 || n >= names.size())
        return {};
    return names[n];
}
