#include "platform/settings.h"

#include "platform/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
QSettings Store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(ProgramTitle),
                     QString::fromLatin1(ProgramTitle));
}

// The store says only that it could not write; the system's reason comes from trying what it
// tried: making the folder and writing a file in it.
QString WhyNotWritable(const QString& storeFile) {
    const fs::path folder = QFile::encodeName(QFileInfo(storeFile).absolutePath()).toStdString();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return QString::fromLocal8Bit(ec.message().c_str());
    std::string probe = (folder / ".probe.XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    int error = 0;
    if (::write(fd, "\n", 1) != 1 || ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

// One message per run is enough: the program goes on with the values in memory.
void ReportFailedWrite(const QString& storeFile) {
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    const QString reason = WhyNotWritable(storeFile);
    MsgBox(QString("The settings could not be saved in \"%1\"%2. Settings changed from now on "
                   "last only until the program ends.")
               .arg(QDir::toNativeSeparators(storeFile), reason.isEmpty() ? "" : ": " + reason),
           vbExclamation);
}
} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) {
    auto store = Store();
    return store.value(section + "/" + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    auto store = Store();
    const QString name = section + "/" + key;
    // Every start stores the device index again, mostly as it was: that is no reason to rewrite
    // the file.
    if (store.contains(name) && store.value(name).toString() == value)
        return;
    store.setValue(name, value);
    store.sync();
    if (store.status() != QSettings::NoError)
        ReportFailedWrite(store.fileName());
}
