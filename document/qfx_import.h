#pragma once
// Files of the previous generation (`qfx`, "Quillfret 2.1x"): one fixed-width record holding
// the program, tempo, staff count, six tunings, the staves and the author and title. The record
// is parsed into a separate document, which replaces the open one only when the parse worked.
#include "platform/outcome.h"

#include <QByteArray>
#include <QString>

class ScoreDocument;

namespace Qfx {

inline constexpr int StaffLength = 577;
inline constexpr int HeaderLength = 23;

// The record: the file's first delimited item.
QByteArray Record(const QByteArray& file);

// Fills `doc` (made a new document first) from the file's bytes. A failure in the header or the
// staves gives a message; a failure in the author or title keeps what was read until then.
Outcome Import(const QByteArray& file, ScoreDocument& doc);
// The same from the file `path` names; a file that cannot be opened (a folder or a pipe too)
// gives the import's message for it.
Outcome ImportFile(const QString& path, ScoreDocument& doc);

} // namespace Qfx
