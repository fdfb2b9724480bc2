#pragma once
// A Visual Basic FileListBox: the files of a folder (Path) whose names match a pattern (Pattern,
// "*.qfd", several separated by ";"), sorted by name without regard to case, with the list
// semantics of VbList. Patterns use * and ? and match without regard to case ("*.qfd" finds
// "SONG.QFD"); "*.*" and "*" match every name. Folders and hidden files (names starting with ".",
// which includes AtomicWrite's temporary files) are not listed. Setting Path or Pattern, or
// Refresh, reads the folder again and leaves nothing selected; a missing folder lists nothing.
#include "platform/outcome.h"
#include "platform/vb_list.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

// Whether a file name matches a pattern (one or several separated by ";"), without regard to case.
bool MatchesPattern(const QString& fileName, const QString& pattern);
// The matching file names of a folder, sorted as the list shows them.
QStringList ListFiles(const std::filesystem::path& folder, const QString& pattern);

// The file that a list of `folder` shows as `name`: one of the folder's own entries and a file
// as the list takes it, whatever characters its name holds (other programs name files with
// ":" or "?"); nullopt for any other name, so that none reaches outside the folder. Names that
// the user types are checked by IsPlainFileName instead.
std::optional<std::filesystem::path> ListedFile(const std::filesystem::path& folder,
                                                const QString& name);
// Deletes the listed file `name` of `folder`. No name (nothing selected) or a file already gone
// changes nothing; a delete that fails says which file and why.
Outcome DeleteListedFile(const std::filesystem::path& folder, const QString& name);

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
