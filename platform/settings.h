#pragma once
// The per-user settings store: sections and keys under the program's title, INI format.
#include <QString>

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& section, const QString& key, const QString& value);
