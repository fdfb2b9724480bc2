#include "support/process_state.h"

#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

namespace {
// The settings file as the program opens it.
QString SettingsFile() {
    const QString title = QString::fromLatin1(ProgramTitle);
    return QSettings(QSettings::IniFormat, QSettings::UserScope, title, title).fileName();
}

// The folder the settings are under now; QSettings cannot be asked for it.
QString& SettingsFolder() {
    static QString folder = QFileInfo(QFileInfo(SettingsFile()).absolutePath()).absolutePath();
    return folder;
}

void PointSettingsAt(const QString& folder) {
    SettingsFolder() = folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// What a setter holds now, left in place.
template <typename T, typename Setter> T Current(Setter set, T none) {
    T current = set(std::move(none));
    set(current);
    return current;
}

void Restore(const QProcessEnvironment& saved) {
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    for (const QString& name : now.keys())
        if (!saved.contains(name))
            qunsetenv(name.toLocal8Bit().constData());
    for (const QString& name : saved.keys())
        if (now.value(name) != saved.value(name))
            qputenv(name.toLocal8Bit().constData(), saved.value(name).toLocal8Bit());
}

class EachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        state_ = std::make_unique<ProcessState>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { state_.reset(); }
    std::unique_ptr<ProcessState> state_;
};
} // namespace

ProcessState::ProcessState()
    : programFolder_(Current(SetProgramFolder, std::optional<std::filesystem::path>())),
      msgBox_(Current(SetMsgBoxAnswerer, MsgBoxAnswerer())),
      msgBoxFallback_(Current(SetMsgBoxFallback, MsgBoxAnswerer())),
      inputBox_(Current(SetInputBoxAnswerer, InputBoxAnswerer())),
      inputBoxFallback_(Current(SetInputBoxFallback, InputBoxAnswerer())),
      dialog_(Current(SetDialogAnswerer, DialogAnswerer())),
      dialogFallback_(Current(SetDialogFallback, DialogAnswerer())),
      printer_(Current(SetPrinterDialogHandler, PrinterDialogHandler())),
      opener_(Current(SetShellOpener, ShellOpener())),
      unopenedText_(Current(SetUnopenedAddressText, UnopenedAddressText())),
      environment_(QProcessEnvironment::systemEnvironment()), currentFolder_(QDir::currentPath()),
      settingsFolder_(SettingsFolder()) {
    // The scope starts on a copy of the settings, so that the ones before it are not touched.
    const QString file = SettingsFile();
    PointSettingsAt(settings_.path());
    if (QFile::exists(file)) {
        const QString copy = SettingsFile();
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
}

ProcessState::~ProcessState() {
    // Windows closed by the test are deleted later; that must happen inside the test's state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QObjectList helpers = TestScope()->children();
    qDeleteAll(helpers);
    PointSettingsAt(settingsFolder_);
    Restore(environment_);
    QDir::setCurrent(currentFolder_);
    SetUnopenedAddressText(std::move(unopenedText_));
    SetShellOpener(std::move(opener_));
    SetPrinterDialogHandler(std::move(printer_));
    SetDialogFallback(std::move(dialogFallback_));
    SetDialogAnswerer(std::move(dialog_));
    SetInputBoxFallback(std::move(inputBoxFallback_));
    SetInputBoxAnswerer(std::move(inputBox_));
    SetMsgBoxFallback(std::move(msgBoxFallback_));
    SetMsgBoxAnswerer(std::move(msgBox_));
    SetProgramFolder(std::move(programFolder_));
}

QObject* TestScope() {
    static QObject scope;
    return &scope;
}

void RestoreProcessStateAfterEachTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTest);
}
