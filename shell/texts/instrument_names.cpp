#include "shell/texts/instrument_names.h"

#include "language/language_file.h"
#include "platform/program_folder.h"

QStringList InstrumentNames() {
    return ReadLanguageLines(InProgramFolder("genmidi.txt")).value_or(QStringList());
}

QString InstrumentName(int n) {
    return ReadLanguageBlock(InProgramFolder("genmidi.txt"), n + 1, 1).value(0);
}
