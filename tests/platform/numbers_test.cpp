/*
 * Checks rounding of halves to the even neighbour, its int version, and strict integer parsing.
 * Rounding clamps what does not fit an int, whereas parsing rejects it and returns 0.
 */
#include "platform/numbers.h"

#include <QString>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // The last two rows divide out to exactly 250 and to 312.5, which goes down to the even 312.
    // The row for -0.5 compares equal to either zero, so the sign is not checked.
    const struct {
        double in, out;
    } cases[] = {{312.5, 312},
                 {313.5, 314},
                 {0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, -0},
                 {-1.5, -2},
                 {-2.5, -2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {-2.6, -3},
                 {7, 7},
                 {120000.0 / 480, 250},
                 {120000.0 / 384, 312}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    // NaN never equals itself, so it cannot be a row in the table.
    EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

TEST(RoundHalfEven, IntVersionClamps) {
    EXPECT_EQ(RoundHalfEvenInt(312.5), 312);
    EXPECT_EQ(RoundHalfEvenInt(1e20), INT_MAX);
    EXPECT_EQ(RoundHalfEvenInt(-1e20), INT_MIN);
    // NaN has no nearer limit to clamp to and gives 0.
    EXPECT_EQ(RoundHalfEvenInt(NAN), 0);
}

TEST(ParseVbInt, LenientAboutBlanksStrictAboutTheRest) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"13", true, 13},
                 {" 13 ", true, 13},
                 {"\t13\t", true, 13},
                 {"-7", true, -7},
                 {"+7", true, 7},
                 {" -0 ", true, 0},
                 {"007", true, 7},
                 {"", false, 0},
                 {"  ", false, 0},
                 {"-", false, 0},
                 {"1 3", false, 0},
                 {"- 3", false, 0},
                 {"1.5", false, 0},
                 {"x", false, 0},
                 {"1d", false, 0},
                 {"0x10", false, 0},
                 {"2147483647", true, INT_MAX},
                 {"-2147483648", true, INT_MIN},
                 {"2147483648", false, 0},
                 {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        // The flag starts at the opposite of the expected value, so the check passes only if
        // ParseVbInt writes it, on success and on failure alike.
        bool ok = !c.ok;
        EXPECT_EQ(ParseVbInt(QString::fromLatin1(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        ok = !c.ok;
        // The same text goes through the byte-string overload, which must agree with the QString
        // one.
        EXPECT_EQ(ParseVbInt(std::string_view(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // The flag is left out here, so failure shows only as 0.
    EXPECT_EQ(ParseVbInt(QStringView(u"\u0661")), 0); // an Arabic-Indic digit is not a digit here
    EXPECT_EQ(ParseVbInt(std::string_view("\xB2")), 0);
}
