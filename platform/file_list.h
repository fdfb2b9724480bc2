#pragma once
// A Visual Basic FileListBox: the files of a folder (Path) whose names match a pattern (Pattern,
// "*.qfd", several separated by ";"), sorted by name without regard to case, with the list
// semantics of VbList. Patterns use * and ? and match without regard to case ("*.qfd" finds
// "SONG.QFD"); "*.*" and "*" match every name. Folders and hidden files (names starting with ".",
// which includes AtomicWrite's temporary files) are not listed. Setting Path or Pattern, or
// Refresh, reads the folder again and leaves nothing selected; a missing folder lists nothing.
#include "platform/vb_list.h"

#include <QString>
#include <QStringList>

#include <filesystem>

// Whether a file name matches a pattern (one or several separated by ";"), without regard to case.
bool MatchesPattern(const QString& fileName, const QString& pattern);
// The matching file names of a folder, sorted as the list shows them.
QStringList ListFiles(const std::filesystem::path& folder, const QString& pattern);

class VbFileList : public VbList {
    Q_OBJECT
public:
    explicit VbFileList(QListWidget* widget);

    std::filesystem::path Path() const { return path_; }
    void SetPath(const std::filesystem::path& folder);
    QString Pattern() const { return pattern_; }
    void SetPattern(const QString& pattern);
    void Refresh();
    // The selected file's name (VB's FileName), "" with none.
    QString FileName() const { return Text(); }

private:
    std::filesystem::path path_;
    QString pattern_ = "*.*";
};
