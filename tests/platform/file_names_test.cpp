/*
 * Checks which names are accepted as a bare file name, by running one list that must be refused
 * and one that must pass.
 */
#include "platform/file_names.h"

#include <QString>
#include <gtest/gtest.h>

TEST(IsPlainFileName, RefusesNamesThatLeaveTheFolderOrBreakOnWindows) {
    const char16_t* refused[] = {u"",      u".",         u"..",     u".hidden",   u"a/b", u"a\\b",
                                 u"C:",    u"a*",        u"a?",     u"say \"x\"", u"<a>", u"a|b",
                                 u"tab\t", u"new\nline", u"\u007F", u"\u0085"};
    for (const auto* name : refused)
        EXPECT_FALSE(IsPlainFileName(QStringView(name))) << QString::fromUtf16(name).toStdString();
    // Null characters are built by hand because the lists above are read as null-terminated
    // strings, where "x\0" would arrive as plain "x".
    EXPECT_FALSE(IsPlainFileName(QString(QChar(0)) + "x"));
    EXPECT_FALSE(IsPlainFileName(QString("x") + QChar(0)));
}

TEST(IsPlainFileName, PlainNamesPass) {
    // Two dots are refused only as the whole name, so "x..y" passes.
    const char16_t* plain[] = {u"Drop D",    u"Am7",  u"My gig 2024", u"a.b",           u"name.",
                               u"caf\u00E9", u"x..y", u"-",           u"Open G (slide)"};
    for (const auto* name : plain)
        EXPECT_TRUE(IsPlainFileName(QStringView(name))) << QString::fromUtf16(name).toStdString();
}
