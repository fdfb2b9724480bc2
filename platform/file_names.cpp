#include "platform/file_names.h"

bool IsPlainFileName(QStringView name) {
    if (name.isEmpty() || name.startsWith(u'.'))
        return false; // also "." and ".."
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            return false;
        switch (u) {
        case u'/':
        case u'\\':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}
