/*
 * Checks Windows-1252 conversion in both directions, for single characters and for whole strings.
 * Bytes 0x80-0x9F are the ones that differ from Latin-1, so they are pinned one by one, and a
 * round trip then covers all 256 bytes.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, HighRangeHasItsTwentySevenCodePoints) {
    // Five bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no character of their own and map to the
    // control code of equal value, which leaves 32 - 5 = 27.
    const char16_t expected[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    int defined = 0;
    for (int b = 0x80; b <= 0x9F; ++b) {
        EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(b)), expected[b - 0x80]) << b;
        if (expected[b - 0x80] > 0xFF)
            ++defined;
    }
    EXPECT_EQ(defined, 27);
}

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80 || b >= 0xA0) {
            EXPECT_EQ(text[b].unicode(), b); // Latin-1 outside 0x80-0x9F
        }
    }
    QString bad;
    // This holds only because those five control codes encode back to their own bytes instead of
    // counting as foreign.
    EXPECT_EQ(EncodeCp1252(text, &bad), all);
    EXPECT_TRUE(bad.isEmpty());
    EXPECT_TRUE(IsCp1252Text(text));
}

TEST(Cp1252, SuperscriptTwoIsB2) {
    EXPECT_EQ(EncodeCp1252(u"\u00B2"), QByteArray("\xB2"));
    EXPECT_EQ(DecodeCp1252(std::string_view("\xB2")), QString::fromUtf16(u"\u00B2"));
    // The literal is split because a \x escape takes every hex digit that follows: "\x805" would
    // be a single escape.
    EXPECT_EQ(EncodeCp1252(u"\u20AC5"), QByteArray("\x80"
                                                   "5"));
}

TEST(Cp1252, EncodeReportsWhatItCannotHold) {
    QString bad;
    // U+0080 is not the euro byte; U+4E2D, an emoji (a surrogate pair) and U+2603 are foreign.
    const QByteArray bytes = EncodeCp1252(u"a\u0080b\u4E2D\U0001F600\u2603\u4E2D", &bad);
    // The surrogate pair costs one "?", not two. The repeated U+4E2D gets a second "?" but is
    // listed once in bad.
    EXPECT_EQ(bytes, QByteArray("a?b????"));
    EXPECT_EQ(bad, QString::fromUtf16(u"\u0080\u4E2D\U0001F600\u2603"));
    EXPECT_FALSE(IsCp1252Text(u"\u2603"));
    EXPECT_TRUE(IsCp1252Text(u"Drop D \u00E9\u0178"));
    EXPECT_EQ(UnicodeToCp1252(0x0178), 0x9F);
    // Byte 0x82 stands for U+201A, so U+0082 has no byte, while U+0081 below keeps its own.
    EXPECT_EQ(UnicodeToCp1252(0x0082), -1);
    EXPECT_EQ(UnicodeToCp1252(0x0081), 0x81);
}
