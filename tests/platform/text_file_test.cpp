#include "platform/text_file.h"

#include <gtest/gtest.h>

TEST(Replaced, TakesMatchesLeftToRightWithoutOverlap) {
    struct Case {
        const char16_t *text, *find, *with, *result;
    };
    for (const Case& c : {Case{u"a\r\nb\r\n", u"\r\n", u"\n", u"a\nb\n"},
                          Case{u"\n\n", u"\n", u"\r\n", u"\r\n\r\n"},
                          Case{u"aaa", u"aa", u"b", u"ba"}, Case{u"abc", u"", u"x", u"abc"},
                          Case{u"", u"a", u"b", u""}, Case{u"xax", u"a", u"", u"xx"}})
        EXPECT_EQ(Replaced(c.text, c.find, c.with), QString::fromUtf16(c.result))
            << QString::fromUtf16(c.text).toStdString();
}
