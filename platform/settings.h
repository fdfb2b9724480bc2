#pragma once
// The per-user settings store: sections and keys under the program's title, INI format.
#include <QString>

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
// A failed write (a full or read-only disk) is reported once per run; the program goes on.
void SaveSetting(const QString& section, const QString& key, const QString& value);
