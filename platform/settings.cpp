#include "platform/settings.h"

#include "platform/msgbox.h"

#include <QSettings>

namespace {
QSettings Store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(ProgramTitle),
                     QString::fromLatin1(ProgramTitle));
}
} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) {
    auto store = Store();
    return store.value(section + "/" + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    auto store = Store();
    store.setValue(section + "/" + key, value);
    store.sync();
}
