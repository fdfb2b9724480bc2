#pragma once
// Qt's own texts (the standard buttons of message boxes, the file and print dialogs) in the
// language of the desktop, as the desktop's other programs show them: Qt ships them apart from
// its libraries (qtbase_*.qm, Debian's qt6-translations-l10n). The program's own captions come
// from its language file and are not touched.
#include <QLocale>

class QTranslator;

// Installs Qt's translation for `locale` (the desktop's language by default), once at start-up,
// before the first window. Returns the installed translator, owned by the application, or nullptr
// where Qt has none for that language (English, or the package missing): Qt's English texts stay.
QTranslator* UseQtTranslations(const QLocale& locale = QLocale::system());
