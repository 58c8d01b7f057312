// The identity file beside an account, against hand-written bytes, and what tells lines apart.
#include "import/ImportIdentities.h"
#include "storage/AccountCompanions.h"
#include "storage/AccountFolderRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Both digits of a pair are taken together, so spaces may stand between pairs but not inside one.
// A single digit left at the end is dropped, so a fixture needs an even number of digits.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    // The test is i + 1 < size and not i < size - 1: the size is unsigned, and for an empty string
    // the subtraction would wrap to a huge bound.
    for (size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// The store that the hand-written file below holds.
ImportIdentityStore SampleStore()
{
    ImportIdentityStore store;
    store.m_OwnerName = "Home";
    std::memcpy(store.m_OwnerDateKey, "20240131", 8);
    store.m_HasCsvMapping = true;
    CsvMapping& m = store.m_CsvMapping;
    m.m_Delimiter = ';';
    m.m_DecimalMark = DECIMAL_COMMA;
    m.m_DateOrder = DATE_ORDER_DMY;
    m.m_HasHeader = true;
    m.m_SkipLines = 3;
    m.m_ColumnCount = 4;
    m.m_DateColumn = 0;
    m.m_DescriptionColumn = 1;
    m.m_AmountColumn = 2;
    ImportIdentity bank;
    bank.m_Kind = IDENTITY_BANK_ID;
    bank.m_Text = "F1";
    store.Add(bank);
    ImportIdentity line;
    line.m_Kind = IDENTITY_LINE;
    line.m_Ordinal = 2;
    std::memcpy(line.m_DateKey, "20240105", 8);
    // Money out is negative, in cents. The file holds it as an eight-byte two's complement, lowest
    // byte first: 4520 is 0x11A8, so -4520 becomes 58 EE and six times FF.
    line.m_AmountCents = -4520;
    line.m_Text = "Cafe";
    store.Add(line);
    return store;
}

// Numbers are little-endian. The byte 16 before the mapping is its size, 22: four one-byte fields,
// then nine two-byte ones. An entry of kind 01 goes from its ordinal straight to the text length,
// while kind 02 has a date and an amount between them.
const std::string g_SampleHex =
    "544C494D 0100"                         // marker, version 1
    "04 486F6D65 3230323430313331"          // owner "Home", statement date 20240131
    "16 3B010101 0300 0400"                 // mapping: ';', comma, DMY, header, skip 3, 4 columns
    "0000 0100 0200 FFFF FFFF FFFF FFFF"    // date 0, description 1, amount 2, no others
    "02000000"                              // two entries
    "01 01000000 0200 4631"                 // FITID "F1", ordinal 1
    "02 02000000 3230323430313035 58EEFFFFFFFFFFFF 0400 43616665"   // 20240105, -45.20, "Cafe", ordinal 2
    "ADFEF9C1";                             // CRC-32

std::string Repeat(const std::string& hex, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += hex;
    return text;
}

// Appends the CRC of the bytes before it, lowest byte first, as 0xC1F9FEAD ends the sample as AD
// FE F9 C1. With it a test can hand over bad content that still passes the checksum.
Bytes WithCrc(Bytes bytes)
{
    uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(crc >> (8 * i)));
    return bytes;
}

// Compares with literal bytes, so that an encoder and a decoder changed in the same way cannot
// hide a changed format. CBF43926 is the standard CRC-32 check value for the text 123456789.
TEST(ImportIdentitiesTest, FileBytesAsWrittenByHand)
{
    EXPECT_EQ(FromHex(g_SampleHex), EncodeIdentityStore(SampleStore()));
    EXPECT_EQ(FromHex("544C494D 0100 00 0000000000000000 00 00000000 52B8D99A"),
              EncodeIdentityStore(ImportIdentityStore()));
    EXPECT_EQ(0xCBF43926u, Crc32(reinterpret_cast<const unsigned char*>("123456789"), 9));
}

TEST(ImportIdentitiesTest, DecodingGivesBackTheStore)
{
    Bytes file = FromHex(g_SampleHex);
    ImportIdentityStore store;
    ASSERT_EQ(IDENTITIES_OK, DecodeIdentityStore(file.data(), file.size(), store));
    ImportIdentityStore expected = SampleStore();
    EXPECT_EQ("Home", store.m_OwnerName);
    // Nine bytes, so that the terminator after the date is compared as well.
    EXPECT_EQ(0, std::memcmp("20240131", store.m_OwnerDateKey, 9));
    EXPECT_TRUE(store.m_HasCsvMapping);
    EXPECT_EQ(expected.m_CsvMapping, store.m_CsvMapping);
    ASSERT_EQ(2u, store.Count());
    for (const ImportIdentity& identity : expected.Entries())
        EXPECT_TRUE(store.Contains(identity)) << identity.m_Text;
    // The copy differs from the stored line first in the ordinal alone, then in the sign of the
    // amount alone. Either is enough to make it another identity.
    ImportIdentity other = expected.Entries()[1];
    other.m_Ordinal = 1;
    EXPECT_FALSE(store.Contains(other));
    other.m_Ordinal = 2;
    other.m_AmountCents = 4520;
    EXPECT_FALSE(store.Contains(other));
    EXPECT_EQ(file, EncodeIdentityStore(store));
}

TEST(ImportIdentitiesTest, EveryCutOrChangedByteIsReportedAsDamage)
{
    Bytes file = FromHex(g_SampleHex);
    for (size_t size = 0; size < file.size(); ++size) {
        // The store starts filled, so a failed decode has to empty it and cannot just leave it as
        // it was.
        ImportIdentityStore store = SampleStore();
        EXPECT_EQ(IDENTITIES_DAMAGED, DecodeIdentityStore(file.data(), size, store)) << size;
        EXPECT_EQ(0u, store.Count());
        EXPECT_FALSE(store.m_HasCsvMapping);
    }
    for (size_t at = 0; at < file.size(); ++at) {
        Bytes changed = file;
        // A CRC-32 detects a single flipped bit wherever it falls, its own four bytes included. At
        // index 5 the flip makes the version 0x0101, and damage is still expected, so a wrong
        // checksum has to win over a newer version.
        changed[at] ^= 0x01;
        ImportIdentityStore store;
        EXPECT_EQ(IDENTITIES_DAMAGED, DecodeIdentityStore(changed.data(), changed.size(), store)) << at;
    }
}

TEST(ImportIdentitiesTest, ContentThatPassesTheCrcMustStillMakeSense)
{
    const std::string head = "544C494D 0100 04 486F6D65 3230323430313331";
    // The later version is followed by bytes that do not fit the version 1 layout, so the version
    // must be decided before the rest is read. In the text past the end, a length of 5 meets two
    // bytes of content; the four CRC bytes behind them must not count as text. The length 0102 is
    // 0x0201, or 513.
    struct Case {
        const char* what;
        std::string hex;    // without the CRC
        IdentityDecodeResult result;
    } cases[] = {
        {"a later version", "544C494D 0200 FFFF", IDENTITIES_NEWER_VERSION},
        {"version 0", "544C494D 0000 00 0000000000000000 00 00000000", IDENTITIES_DAMAGED},
        {"an account file", "FE00", IDENTITIES_DAMAGED},
        {"name too long", "544C494D 0100 59" + Repeat("41", 89) + "0000000000000000 00 00000000", IDENTITIES_DAMAGED},
        {"statement date not digits", "544C494D 0100 00 3230323430313378 00 00000000", IDENTITIES_DAMAGED},
        {"mapping of another size", head + "05 3B01010103", IDENTITIES_DAMAGED},
        {"mapping without an amount", head + "16 3B010101 0300 0400 0000 0100 FFFF FFFF FFFF FFFF FFFF 00000000",
         IDENTITIES_DAMAGED},
        {"mapping with an unknown delimiter",
         head + "16 7C010101 0300 0400 0000 0100 0200 FFFF FFFF FFFF FFFF 00000000", IDENTITIES_DAMAGED},
        {"more entries than bytes", head + "00 02000000 01 01000000 0000", IDENTITIES_DAMAGED},
        {"an unknown kind", head + "00 01000000 04 01000000 0000", IDENTITIES_DAMAGED},
        {"ordinal 0", head + "00 01000000 01 00000000 0000", IDENTITIES_DAMAGED},
        {"a text past the end", head + "00 01000000 01 01000000 0500 4142", IDENTITIES_DAMAGED},
        {"a text too long", head + "00 01000000 01 01000000 0102" + Repeat("41", 513), IDENTITIES_DAMAGED},
        {"a line without a date", head + "00 01000000 02 01000000 2020202020202020 0000000000000000 0000",
         IDENTITIES_DAMAGED},
        {"bytes after the entries", head + "00 00000000 00", IDENTITIES_DAMAGED},
        {"an empty FITID", head + "00 01000000 01 01000000 0000", IDENTITIES_OK},
        {"a row of a CSV file", head + "00 01000000 03 01000000 0300 41 1F 42", IDENTITIES_OK},
    };
    for (const Case& c : cases) {
        Bytes file = WithCrc(FromHex(c.hex));
        ImportIdentityStore store;
        EXPECT_EQ(c.result, DecodeIdentityStore(file.data(), file.size(), store)) << c.what;
    }
}

TEST(ImportIdentitiesTest, TheFileBesideAnAccountIsNeverTakenForOne)
{
    struct Case {
        const char* account;
        const char* identities;
    } cases[] = {
        {"C:\\Users\\a\\Documents\\VarnholtSoft\\Tillora\\CHECK1.TLR",
         "C:\\Users\\a\\Documents\\VarnholtSoft\\Tillora\\CHECK1.TLM"},
        {"SAMPLE.tlr", "SAMPLE.TLM"},
        {"CHECK1I.TLR", "CHECK1I.TLM"},
        {"noextension", "noextension.TLM"},
        {"", ".TLM"},
    };
    for (const Case& c : cases) {
        // The extension .TLR, in capitals or small letters, gives way to .TLM; a name without an
        // extension gets .TLM appended, even an empty one.
        std::string path = ImportIdentityPathFor(c.account);
        EXPECT_EQ(c.identities, path);
        EXPECT_FALSE(HasAccountExtension(path)) << path;
    }
    EXPECT_EQ(std::string("CHECK1.TLR").size(), ImportIdentityPathFor("CHECK1.TLR").size());
    Bytes file = EncodeIdentityStore(SampleStore());
    // An account begins with 0xFE and this file with the 0x54 of its marker, so the first byte
    // tells them apart whatever the name says.
    EXPECT_NE(0xFE, file[0]);
    std::vector<AccountFolderEntry> folder = {{"CHECK1.TLR", ACCOUNT_FILE}, {"CHECK1.TLM", OTHER_FILE}};
    EXPECT_EQ(std::vector<std::string>{"CHECK1.TLR"}, ListedAccountFiles(folder));
}

TEST(ImportIdentitiesTest, TheStoreBelongsToTheAccountItWasMadeFor)
{
    ACCOUNTDATA header;
    std::memset(&header, 0, sizeof header);
    header.marker = 0xFE;
    std::strcpy(header.accountName, "Home");
    std::strcpy(header.statementDateKey, "20240131");
    ImportIdentityStore store;
    // The store takes the name and the statement date from the header. A change in either one
    // below is enough to make it another account's store.
    store.SetOwner(header);
    EXPECT_TRUE(store.BelongsTo(header));
    ACCOUNTDATA renamed = header;
    std::strcpy(renamed.accountName, "Other");
    EXPECT_FALSE(store.BelongsTo(renamed));
    ACCOUNTDATA later = header;
    std::strcpy(later.statementDateKey, "20240229");
    EXPECT_FALSE(store.BelongsTo(later));
}

TEST(ImportIdentitiesTest, IdenticalLinesOfOneFileAreNumbered)
{
    auto line = [](const char* date, int64_t cents, const char* payee) {
        StatementLine l;
        std::strcpy(l.m_DateKey, date);
        l.m_AmountCents = cents;
        SetLineIdentity(l, payee, "");
        return l;
    };
    // Equal lines are numbered in file order. The payee with spaces around it is trimmed and
    // becomes the second coffee of that day and amount, while -360 and the next day start again at
    // 1. A bank id that occurs twice is numbered too.
    Statement s;
    s.m_Lines = {line("20240105", -350, "Coffee"), line("20240105", -350, " Coffee "), line("20240105", -360, "Coffee"),
                 line("20240105", -350, "Coffee"), line("20240106", -350, "Coffee")};
    StatementLine fitid;
    SetBankIdIdentity(fitid, "X1");
    s.m_Lines.push_back(fitid);
    s.m_Lines.push_back(fitid);
    AssignIdentities(s);
    std::vector<uint32_t> ordinals;
    for (const StatementLine& l : s.m_Lines)
        ordinals.push_back(l.m_Identity.m_Ordinal);
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 1, 3, 1, 1, 2}), ordinals);
    EXPECT_EQ("Coffee", s.m_Lines[1].m_Identity.m_Text);

    ImportIdentityStore store;
    store.Add(s.m_Lines[0].m_Identity);
    // Adding an identity that is already there leaves one entry, so remembering a line twice does
    // not make the store grow.
    store.Add(s.m_Lines[0].m_Identity);
    EXPECT_EQ(1u, store.Count());
}

} // namespace
