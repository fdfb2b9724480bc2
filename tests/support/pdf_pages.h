#pragma once
// Reading a printed PDF back through `pdftotext -layout`, and finding on which pages the blocks of
// a printed text came out.
#include "wait_until.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// The text lines of each page, trimmed, blank lines left out.
inline QList<QStringList> PdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(kWaitBoundMs) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // Every page, the last one too, ends in a form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QList<QStringList> out;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        out << lines;
    }
    return out;
}

struct PageSpan {
    int first = -1, last = -1;
    bool operator==(const PageSpan&) const = default;
};

inline void PrintTo(const PageSpan& s, std::ostream* os) {
    *os << "pages " << s.first << " to " << s.last;
}

// The first and last page of every block's printed lines (blank lines show nothing and count for
// no page). Fails the test unless the pages hold exactly the blocks' lines, in order.
inline std::vector<PageSpan> BlockPages(const QList<QStringList>& blocks,
                                        const QList<QStringList>& pages) {
    QStringList printed;
    std::vector<int> pageOf;
    for (int p = 0; p < pages.size(); ++p)
        for (const QString& line : pages[p]) {
            printed << line;
            pageOf.push_back(p);
        }
    std::vector<PageSpan> spans;
    qsizetype at = 0;
    for (const QStringList& block : blocks) {
        PageSpan span;
        for (const QString& line : block) {
            if (line.trimmed().isEmpty())
                continue;
            if (at >= printed.size() || printed[at] != line.trimmed()) {
                ADD_FAILURE() << "expected \"" << line.trimmed().toStdString() << "\", printed \""
                              << (at < printed.size() ? printed[at].toStdString() : "(the end)")
                              << "\"";
                return {};
            }
            if (span.first < 0)
                span.first = pageOf[at];
            span.last = pageOf[at];
            ++at;
        }
        spans.push_back(span);
    }
    EXPECT_EQ(at, printed.size()) << "more was printed than the text holds";
    return spans;
}
