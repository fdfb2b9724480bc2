#include "tools/scales/manager_texts.h"

#include "platform/program_folder.h"
#include "platform/text_file.h"

QStringList ManagerLanguageBlock(int first, int count) {
    QStringList lines;
    if (!ReadTextLines(InProgramFolder("lang.qfl"), &lines))
        return {};
    return lines.mid(first - 1, count);
}
