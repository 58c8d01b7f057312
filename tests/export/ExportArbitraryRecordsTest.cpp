// Account files come from disk and may hold anything: texts without their NUL, control
// characters, amounts that are not numbers or beyond any limit. Whatever the records
// hold, each export must stay well formed.
#include "export/AccountExport.h"

#include "ExportFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

const Windows1252Converter g_Converter;

// Every record is first filled with random bytes over its whole size. The later picks go by index,
// so the mix does not depend on the seed: of 400 records 300 get a date, and 100 of those also get
// an amount from the table below.
void FillArbitrary(TransactionList& list, int count, unsigned seed)
{
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
        unsigned char* bytes = reinterpret_cast<unsigned char*>(list.Append()->record);
        for (size_t b = 0; b < RECORD_SIZE; ++b)
            bytes[b] = static_cast<unsigned char>(random());
        TransactionRecord& r = *reinterpret_cast<TransactionRecord*>(bytes);
        // Most records get a real date, so that most are exported.
        if (i % 4 != 0)
            std::snprintf(r.dateKey, sizeof r.dateKey, "%04u%02u%02u", static_cast<unsigned>(1 + random() % 9999),
                          static_cast<unsigned>(1 + random() % 12), static_cast<unsigned>(1 + random() % 28));
        // These payments are not numbers, are far too large for a count of cents, or, like 12.345,
        // have more decimals than cents can show. The other records keep whatever double their
        // random bytes make.
        if (i % 3 == 0) {
            double amounts[] = {
                1e300,  -1e300, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                12.345, -7.5};
            r.payment = amounts[random() % 6];
        }
    }
}

// Splits a CSV file into its records of fields, as RFC 4180 reads it.
std::vector<std::vector<std::string>> ReadCsv(const std::string& bytes)
{
    // Reading starts inside a first record with one empty field, so that there is a field to
    // append to before the first byte.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        std::string& field = records.back().back();
        if (quoted) {
            // Inside quotes a doubled quotation mark stands for one, and a single one closes the
            // field: "a""b" reads as a"b. Commas and line breaks are plain text here.
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"')
                field += bytes[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            // Only the pair CR LF ends a record. A CR alone falls through to the last branch and
            // is kept as text; an LF alone fails the test there.
            ++i;
            records.emplace_back(1);
        } else {
            EXPECT_NE('"', c) << "a quotation mark inside an unquoted field";
            EXPECT_NE('\n', c) << "a line break outside quotes";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    // The CRLF after the last row has opened one more record with a single empty field. It shows
    // that the last row was complete, and is dropped so that the count matches the rows.
    EXPECT_EQ(std::vector<std::string>(1), records.back()) << "the file ends with CRLF";
    records.pop_back();
    return records;
}

// Text after the last CRLF is not returned but fails the size check. A CR or LF on its own stays
// inside its line for the caller to find. Empty input passes and gives no lines.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(bytes.size(), start) << "the file ends with CRLF";
    return lines;
}

// Accepts an optional minus, at least one digit, a point and exactly two digits. For "-0.10"
// digits is 1 and point is 2, and 2 + 3 is the length 5. "inf", "1e300", ".50" and an empty text
// fail.
bool IsAmount(const std::string& text)
{
    size_t point = text.find('.');
    size_t digits = text[0] == '-' ? 1 : 0;
    return point != std::string::npos && point > digits && point + 3 == text.size() &&
           text.find_first_not_of("0123456789", digits) == point &&
           text.find_first_not_of("0123456789", point + 1) == std::string::npos;
}

class ExportArbitraryRecordsTest : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        unsigned char* header = reinterpret_cast<unsigned char*>(&m_Header);
        std::mt19937 random(GetParam() + 1000);
        for (size_t b = 0; b < RECORD_SIZE; ++b)
            header[b] = static_cast<unsigned char>(random());
        FillArbitrary(m_List, 400, GetParam());
    }

    ExportResult Export(ExportFileType type)
    {
        return EncodeAccountExport(type, ExportInput{m_Header, m_List, g_Converter, g_FixtureExportTime});
    }

    ACCOUNTDATA m_Header;
    TransactionList m_List;
};

TEST_P(ExportArbitraryRecordsTest, CsvHasSevenFieldsInEveryRow)
{
    ExportResult result = Export(EXPORT_CSV);
    ASSERT_EQ(0, result.m_Bytes.compare(0, 3, "\xEF\xBB\xBF"));
    std::vector<std::vector<std::string>> records = ReadCsv(result.m_Bytes.substr(3));
    ASSERT_EQ(static_cast<size_t>(result.m_Exported) + 1, records.size());
    // 300 records were given a date, so 250 or fewer would mean that dated records were lost.
    EXPECT_GT(result.m_Exported, 250);
    EXPECT_EQ(400, result.m_Exported + result.m_LeftOut);
    for (size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string>& f = records[i];
        ASSERT_EQ(7u, f.size()) << i;
        EXPECT_EQ(10u, f[0].size());
        // Spreadsheets can take a cell that starts with one of "=+-@" as a formula, so the number
        // and the description must not start that way.
        for (int column : {1, 2}) {
            if (!f[column].empty()) {
                EXPECT_EQ(std::string::npos, std::string("=+-@\t\r").find(f[column][0])) << f[column];
            }
        }
        for (int column : {3, 4}) {
            EXPECT_TRUE(f[column].empty() || IsAmount(f[column])) << f[column];
        }
        EXPECT_TRUE(f[5].empty() || f[5] == "R");
        // Unlike payment and deposit, the balance may not be empty, and it must stay a plain
        // amount even after NaN and infinite payments.
        EXPECT_TRUE(IsAmount(f[6])) << f[6];
    }
}

// A line break let through from a text would start a line with an arbitrary first letter, or upset
// the count of "^" lines, which end the records.
TEST_P(ExportArbitraryRecordsTest, QifHasOneKnownFieldOnEveryLine)
{
    ExportResult result = Export(EXPORT_QIF);
    std::vector<std::string> lines = Lines(result.m_Bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("!Type:Bank", lines[0]);
    int records = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(std::string::npos, line.find_first_of("\r\n"));
        EXPECT_NE(std::string::npos, std::string("DTNPLC^").find(line[0])) << line;
        if (line[0] == 'T') {
            EXPECT_TRUE(IsAmount(line.substr(1))) << line;
        }
        if (line == "^")
            ++records;
    }
    EXPECT_EQ(result.m_Exported, records);
}

TEST_P(ExportArbitraryRecordsTest, OfxValuesHoldNoMarkupCharacters)
{
    ExportResult result = Export(EXPORT_OFX);
    std::vector<std::string> lines = Lines(result.m_Bytes);
    int transactions = 0;
    size_t body = 0;
    while (body < lines.size() && lines[body] != "<OFX>")
        ++body;
    ASSERT_LT(body, lines.size());
    for (size_t i = body; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        ASSERT_FALSE(line.empty());
        EXPECT_EQ('<', line[0]) << line;
        size_t close = line.find('>');
        ASSERT_NE(std::string::npos, close) << line;
        // A body line is one tag with its value behind it, as in <TRNAMT>-7.50, so the value may
        // hold no further angle bracket, not even a closing tag.
        std::string value = line.substr(close + 1);
        EXPECT_EQ(std::string::npos, value.find_first_of("<>")) << line;
        for (size_t amp = value.find('&'); amp != std::string::npos; amp = value.find('&', amp + 1)) {
            EXPECT_TRUE(value.compare(amp, 5, "&amp;") == 0 || value.compare(amp, 4, "&lt;") == 0 ||
                        value.compare(amp, 4, "&gt;") == 0)
                << line;
        }
        // Without the cast a byte such as E9 would be negative where char is signed, and would
        // fail.
        for (char c : value)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
        if (line.compare(0, 8, "<TRNAMT>") == 0 || line.compare(0, 8, "<BALAMT>") == 0) {
            EXPECT_TRUE(IsAmount(value)) << line;
        }
        if (line == "<STMTTRN>")
            ++transactions;
    }
    EXPECT_EQ(result.m_Exported, transactions);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExportArbitraryRecordsTest, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
