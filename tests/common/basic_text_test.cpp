/*
 * Checks the text helpers on worked inputs. Positions in mid, left, right and find count from 1,
 * and number reading takes the longest leading number. Integer conversions fail outside their
 * range or on trailing text. Patterns of 0 and # format numbers, and "." stays the decimal point
 * under a comma locale.
 */
#include "text/basic_text.h"

#include <clocale>
#include <cstdlib>

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvel::text {
namespace {

TEST(TextPositions, MidLeftRightAndFindCountFromOneAndStopAtTheEnd) {
    // Position 13 is the "1" of "14195", since the space after "=" is 12. A count past the end
    // stops at the end, a start past it gives "", and a start of 0 acts like 1.
    EXPECT_EQ(mid("FREQUENCY = 14195", 13, 5), "14195");
    EXPECT_EQ(mid("FREQUENCY = 14195", 13, 50), "14195");
    EXPECT_EQ(mid("ABC", 4, 2), "");
    EXPECT_EQ(mid("ABC", 0, 2), "AB");
    EXPECT_EQ(mid("ABC", 2), "BC");
    EXPECT_EQ(left("ABC", 5), "ABC");
    EXPECT_EQ(right("ABC", 2), "BC");
    EXPECT_EQ(right("ABC", 0), "");
    // find returns a 1-based position, or 0 when the text is absent. Searching "AB AB" from 2
    // finds the second "AB" at 4.
    EXPECT_EQ(find("STATE = STANDBY", "STANDBY"), 9);
    EXPECT_EQ(find("AB AB", "AB", 2), 4);
    EXPECT_EQ(find("AB", "C"), 0);
    EXPECT_EQ(find("AB", "B", 9), 0);
}

TEST(TextNumbers, NumberValueReadsAsFarAsANumberGoes) {
    struct Case {
        const char* text;
        double value;
    };
    // Leading blanks and tabs are skipped. An "e" without exponent digits ends the number at "1",
    // and a sign followed by a space reads as 0.
    for (const Case& c : std::initializer_list<Case>{{"  14195", 14195},
                                                     {"07050", 7050},
                                                     {"56 ", 56},
                                                     {"12abc", 12},
                                                     {"-3.5x", -3.5},
                                                     {".5", 0.5},
                                                     {"1e3", 1000},
                                                     {"1e", 1},
                                                     {"abc", 0},
                                                     {"", 0},
                                                     {"- 5", 0},
                                                     {"\t8", 8}})
        EXPECT_DOUBLE_EQ(numberValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextNumbers, SixteenBitConversionFailsOutsideItsRangeAndOnNonNumbers) {
    EXPECT_EQ(toInt16(" 17 "), 17);
    EXPECT_EQ(toInt16("-32768"), -32768);
    EXPECT_EQ(toInt16("2.5"), 2);  // rounds half to even
    EXPECT_EQ(toInt16("3.5"), 4);
    // Unlike numberValue, text after the number makes the conversion fail, while surrounding
    // blanks do not.
    EXPECT_FALSE(toInt16("32768"));
    EXPECT_FALSE(toInt16("17,17x"));
    EXPECT_FALSE(toInt16("12abc"));
    EXPECT_FALSE(toInt16(""));
    EXPECT_EQ(toInt32("70000"), 70000);
}

// Words match regardless of case and surrounding blanks, and any nonzero number is true. Other
// words and trailing text give no value.
TEST(TextNumbers, BooleansReadTheWordsInAnyCaseAndNumbers) {
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {
        {"True", true},        {" false ", false}, {"TRUE", true},
        {"-1", true},          {"0", false},       {"1.5", true},
        {"yes", std::nullopt}, {"", std::nullopt}, {"1abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(booleanValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextFormat, PatternsGiveTheDigitsTheDisplaysExpect) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // '0' forces a digit and '#' allows one, and the whole part is never cut ("00" still shows
    // 123). Halves round up, so 123456789012.5 gives ...013, unlike toInt16. 2.675 gives 2.68
    // although its binary value lies just below it, and -0.004 shows as 0.00 without a sign.
    for (const Case& c : std::initializer_list<Case>{
             {5, "0#", "05"},
             {55, "0#", "55"},
             {0, "0#", "00"},
             {5, "00", "05"},
             {123, "00", "123"},
             {14195.4, "#####0", "14195"},
             {0, "######0", "0"},
             {14025.5, "######0", "14026"},
             {1234567.891, "###,##0.00", "1,234,567.89"},
             {14.1, "###,##0.00", "14.10"},
             {0.5, "0.000", "0.500"},
             {14.02537, "0#.####000", "14.0253700"},
             {7.1, "0#.####000", "07.1000000"},
             {-2.5, "0.0", "-2.5"},
             {5, "#.##", "5."},
             {-1234.5, "###,##0.00", "-1,234.50"},
             {-0.004, "0.00", "0.00"},
             {2.675, "0.00", "2.68"},
             {1e20, "#####0", "100000000000000000000"},
             {123456789012.5, "0#.####000", "123456789013.0000000"},
         })
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

// "1e999" reads as a finite value above 1e308 instead of infinity.
TEST(TextNumbers, NumbersBeyondTheRangeOfADoubleStayFiniteAndFormatWhole) {
    const double huge = numberValue("1e999");
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_GT(huge, 1e308);
    EXPECT_FALSE(toInt16("1e999"));
    EXPECT_FALSE(toInt32("-1e999"));
    const std::string shown = formatNumber(huge, "###,##0.00");
    // The 309 whole digits fall into 103 groups of three, joined by 102 commas.
    EXPECT_EQ(shown.size(), 309u + 102u + 3u);  // every digit, every group, the fraction
    EXPECT_EQ(shown.substr(shown.size() - 3), ".00");
    EXPECT_EQ(formatNumber(-huge, "0").size(), 310u);
    EXPECT_EQ(formatNumber(std::nan(""), "0.0"), "0.0");
}

}  // namespace
}  // namespace korvel::text

// The programs run in the desktop's locale, where the decimal point may be a comma: numbers in
// replies, links and files still read with ".".
TEST(TextNumbers, ReadingIgnoresTheLocalesDecimalPoint) {
    // The comma locale is compiled into a temporary folder and reached through LOCPATH. The test
    // is skipped where localedef or the locale source is missing.
    korvel::testing::TempFolder locales{"korvel-locale"};
    const std::string make =
        "localedef -i de_DE -f UTF-8 " + locales.path() + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "no de_DE locale source to build a comma locale from";
    setenv("LOCPATH", locales.path().c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        unsetenv("LOCPATH");
        GTEST_SKIP() << "the comma locale cannot be used";
    }
    const double value = korvel::text::numberValue("14025.50");
    const auto rounded = korvel::text::toInt32("2.5");
    const std::string shown = korvel::text::formatNumber(14025.5, "###,##0.00");
    // The numeric locale is process-wide, so C and LOCPATH are restored before the checks.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    EXPECT_EQ(value, 14025.5);
    // A result of 2 shows that toInt32 still reads the "." and rounds half to even.
    EXPECT_EQ(rounded, 2);
    EXPECT_EQ(shown, "14,025.50");
}
