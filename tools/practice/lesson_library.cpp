#include "tools/practice/lesson_library.h"

#include "platform/atomic_write.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

#include <QFile>

namespace fs = std::filesystem;

fs::path LessonsFolder() {
    return InProgramFolder("lessons");
}

bool EnsureLessonsFolder() {
    std::error_code ec;
    const fs::path folder = LessonsFolder();
    if (fs::is_directory(folder, ec))
        return true;
    return fs::create_directory(folder, ec);
}

LessonInstall InstallLesson(const fs::path& source) {
    LessonInstall result;
    result.name = QString::fromStdString(source.filename().string());
    auto fail = [&](const QString& why) {
        result.outcome =
            Outcome::Failure("The lesson " + result.name + " could not be installed: " + why);
        return result;
    };
    if (!IsPlainFileName(result.name))
        return fail("its name cannot be used.");
    if (!EnsureLessonsFolder())
        return fail("the lessons folder cannot be created.");
    const fs::path target = LessonsFolder() / source.filename();
    std::error_code ec;
    if (fs::exists(target, ec) && fs::equivalent(source, target, ec))
        return result; // already in place
    QFile file(QString::fromStdString(source.string()));
    if (!OpenRegularFile(file))
        return fail("it cannot be read.");
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail("it cannot be read.");
    const Outcome written = AtomicWrite(target, bytes);
    if (!written)
        return fail(written.error);
    return result;
}

Outcome UninstallLesson(const QString& name) {
    return DeleteListedFile(LessonsFolder(), name);
}
