/*
 * Checks the conversion between the options record in memory and its 813 bytes in a file, without
 * touching the disk. Expected bytes are written out by hand, so a mistake made alike in encoding
 * and decoding still shows. Further tests cover the two functions that change the most-recent
 * path, one when loading and one when closing, and the small password helpers that the record's
 * password and salt fields depend on.
 */
#include "options/OptionsRecord.h"
#include "options/PasswordVerifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes g_DefaultHeader = {
    0xFD, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x03, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00,
};

// Nine zeros less the options key 5B C3 17 8E 42 D9 6A 21 F4.
const Bytes g_EmptyPasswordScrambled = {0xA5, 0x3D, 0xE9, 0x72, 0xBE, 0x27, 0x96, 0xDF, 0x0C};

// "C:\A.TLR" and its NUL less the first eight key bytes, the NUL taking key byte 0 again.
const Bytes g_PathScrambled = {0xE8, 0x77, 0x45, 0xB3, 0xEC, 0x7B, 0xE2, 0x31, 0xA5};

// The marker and key 10 20 ... 80 less the options key.
const Bytes g_VerifierScrambled = {0xA6, 0x4D, 0x09, 0xA2, 0xFE, 0x77, 0xF6, 0x4F, 0x8C};

// The buffer is exactly one record long, as EncodeOptionsRecord takes no size.
Bytes Encoded(const OptionsRecord& record)
{
    unsigned char bytes[OPTIONS_RECORD_SIZE];
    EncodeOptionsRecord(record, bytes);
    return Bytes(bytes, bytes + sizeof bytes);
}

Bytes Slice(const Bytes& bytes, size_t from, size_t count)
{
    return Bytes(bytes.begin() + from, bytes.begin() + from + count);
}

// A hand-made file: date format 2, maximised, at 10,20 sized 640 by 480, most recent
// "C:\A.TLR", filler 0x11, salt 0xC0 to 0xCF, the verifier above.
Bytes HandMadeFile()
{
    Bytes file = {
        0xFD, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0xE0, 0x01, 0x00, 0x00,
    };
    file.insert(file.end(), g_PathScrambled.begin(), g_PathScrambled.end());
    // Pads the path field to its end: 9 path bytes and 747 of filler make 756, so the salt starts
    // at offset 788 and the verifier at 804, and the file ends at 813.
    file.resize(32 + MOST_RECENT_SIZE, 0x11);
    for (unsigned char i = 0; i < PASSWORD_SALT_SIZE; ++i)
        file.push_back(static_cast<unsigned char>(0xC0 + i));
    file.insert(file.end(), g_VerifierScrambled.begin(), g_VerifierScrambled.end());
    return file;
}

TEST(OptionsRecord, DefaultRecordBytes)
{
    OptionsRecord record;
    SetDefaultOptions(record, 0);
    Bytes bytes = Encoded(record);
    ASSERT_EQ(OPTIONS_RECORD_SIZE, bytes.size());
    EXPECT_EQ(g_DefaultHeader, Slice(bytes, 0, 32));
    EXPECT_EQ(0xA5, bytes[32]);
    // The filler is checked by its range only, each byte below 254, since its values depend on the
    // path.
    for (size_t i = 33; i < 32 + MOST_RECENT_SIZE; ++i)
        ASSERT_LT(bytes[i], 254) << i;
    EXPECT_EQ(Bytes(PASSWORD_SALT_SIZE, 0), Slice(bytes, 788, PASSWORD_SALT_SIZE));
    EXPECT_EQ(g_EmptyPasswordScrambled, Slice(bytes, 804, 9));
}

TEST(OptionsRecord, TextFieldsAreScrambledOnlyInTheFileCopy)
{
    OptionsRecord record;
    SetDefaultOptions(record, 1);
    std::strcpy(record.mostRecent, "C:\\A.TLR");
    // The marker 0x01 and an eight-byte key. Scrambling takes the options key away byte by byte,
    // modulo 256: 0x01 - 0x5B = 0xA6 and 0x10 - 0xC3 = 0x4D, the start of g_VerifierScrambled.
    const unsigned char verifier[PASSWORD_FIELD_SIZE] = {0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
    std::memcpy(record.password, verifier, sizeof verifier);
    std::memset(record.passwordSalt, 0x5A, sizeof record.passwordSalt);
    Bytes bytes = Encoded(record);
    EXPECT_EQ(1, bytes[4]);
    EXPECT_EQ(g_PathScrambled, Slice(bytes, 32, g_PathScrambled.size()));
    EXPECT_EQ(Bytes(PASSWORD_SALT_SIZE, 0x5A), Slice(bytes, 788, PASSWORD_SALT_SIZE));
    EXPECT_EQ(g_VerifierScrambled, Slice(bytes, 804, 9));
    // Encoding must work on a copy: if it scrambled the record itself, the running program would
    // lose its path and verifier after the first save.
    EXPECT_STREQ("C:\\A.TLR", record.mostRecent);
    EXPECT_EQ(0, std::memcmp(record.password, verifier, sizeof verifier));
}

TEST(OptionsRecord, FillerDependsOnThePathLength)
{
    OptionsRecord shorter;
    SetDefaultOptions(shorter, 0);
    std::strcpy(shorter.mostRecent, "C:\\A.TLR");
    OptionsRecord longer = shorter;
    std::strcpy(longer.mostRecent, "C:\\AB.TLR");
    Bytes a = Encoded(shorter);
    Bytes b = Encoded(longer);
    // "C:\AB.TLR" and its NUL take 10 bytes, so from offset 32 + 10 on both files hold filler
    // only, and a difference there cannot come from the text.
    EXPECT_NE(Slice(a, 32 + 10, MOST_RECENT_SIZE - 10), Slice(b, 32 + 10, MOST_RECENT_SIZE - 10));
    // The filler is repeatable: the same record gives the same bytes each time, so an unchanged
    // record encodes to an unchanged file.
    EXPECT_EQ(Slice(a, 32 + 10, 100), Slice(Encoded(shorter), 32 + 10, 100));
}

TEST(OptionsRecord, HandMadeFileDecodes)
{
    Bytes file = HandMadeFile();
    OptionsRecord record;
    ASSERT_TRUE(DecodeOptionsRecord(file.data(), file.size(), record));
    EXPECT_EQ(OPTIONS_MARKER, record.marker);
    EXPECT_EQ(2, record.dateFormat);
    EXPECT_EQ(3, record.showState);
    EXPECT_EQ(3, record.startShowState);
    EXPECT_EQ(10, record.windowLeft);
    EXPECT_EQ(20, record.windowTop);
    EXPECT_EQ(640, record.windowWidth);
    EXPECT_EQ(480, record.windowHeight);
    EXPECT_STREQ("C:\\A.TLR", record.mostRecent);
    // The file has filler 0x11 after the NUL, but the decoder must leave zeros there, so no
    // leftover bytes reach the record.
    for (size_t i = 9; i < MOST_RECENT_SIZE; ++i)
        ASSERT_EQ(0, record.mostRecent[i]) << i;
    for (size_t i = 0; i < PASSWORD_SALT_SIZE; ++i)
        EXPECT_EQ(0xC0 + i, record.passwordSalt[i]);
    const unsigned char verifier[PASSWORD_FIELD_SIZE] = {0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
    EXPECT_EQ(0, std::memcmp(record.password, verifier, sizeof verifier));
}

TEST(OptionsRecord, InvalidFilesAreRefused)
{
    struct Case {
        const char* name;
        size_t at;
        Bytes bytes;
    };
    Bytes pathWithoutNul(MOST_RECENT_SIZE, 0x00);   // every byte unscrambles to a key byte
    // "abc" as the text of an older file, scrambled.
    Bytes plainTextPassword = {0x06, 0x9F, 0x4C, 0x72, 0xBE, 0x27, 0x96, 0xDF, 0x0C};
    // Byte 3 is changed so that it unscrambles to the key byte 0x8E instead of 0, while the first
    // byte still gives 0. A field without the marker must be zero throughout, so this one is
    // refused.
    Bytes zeroMarkerWithKey = g_EmptyPasswordScrambled;
    zeroMarkerWithKey[3] = 0x00;
    const Case cases[] = {
        {"marker -2", 0, {0xFE, 0xFF, 0xFF, 0xFF}},           {"marker 0", 0, {0x00, 0x00, 0x00, 0x00}},
        {"date format 4", 4, {0x04, 0x00, 0x00, 0x00}},       {"date format -1", 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"show state 2", 8, {0x02, 0x00, 0x00, 0x00}},        {"show state 0", 8, {0x00, 0x00, 0x00, 0x00}},
        {"start show state 2", 12, {0x02, 0x00, 0x00, 0x00}}, {"path without NUL", 32, pathWithoutNul},
        {"password as text", 804, plainTextPassword},         {"no marker but key bytes", 804, zeroMarkerWithKey},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that just one field is wrong and the refusal can only be
        // due to that field.
        Bytes file = HandMadeFile();
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + c.at);
        OptionsRecord record;
        EXPECT_FALSE(DecodeOptionsRecord(file.data(), file.size(), record)) << c.name;
    }
    Bytes file = HandMadeFile();
    OptionsRecord record;
    EXPECT_FALSE(DecodeOptionsRecord(file.data(), 812, record));
    // The file really grows to 814 bytes, so the size passed matches the data. The pointer is
    // fetched again after this, since push_back may move the buffer.
    file.push_back(0);
    EXPECT_FALSE(DecodeOptionsRecord(file.data(), 814, record));
    EXPECT_FALSE(DecodeOptionsRecord(file.data(), 0, record));
}

TEST(OptionsRecord, PathMayUseTheWholeTextPartOfItsField)
{
    OptionsRecord record;
    SetDefaultOptions(record, 0);
    // The longest path is 755 characters; the last byte keeps the NUL that SetDefaultOptions left
    // there. The salt follows the path directly, so its 0xEE bytes would show a write past the
    // end.
    std::memset(record.mostRecent, 'x', MOST_RECENT_SIZE - 1);
    std::memset(record.passwordSalt, 0xEE, sizeof record.passwordSalt);
    Bytes bytes = Encoded(record);
    OptionsRecord back;
    ASSERT_TRUE(DecodeOptionsRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(std::string(MOST_RECENT_SIZE - 1, 'x'), back.mostRecent);
    EXPECT_EQ(0, std::memcmp(back.passwordSalt, record.passwordSalt, PASSWORD_SALT_SIZE));
}

TEST(OptionsRecord, PathWithoutNulInMemoryIsWrittenEmpty)
{
    OptionsRecord record;
    SetDefaultOptions(record, 0);
    // All 756 bytes are filled, leaving no room for a NUL. The encoder must write an empty path,
    // since the decoder refuses a file whose path has no end.
    std::memset(record.mostRecent, 'x', MOST_RECENT_SIZE);
    Bytes bytes = Encoded(record);
    EXPECT_EQ(0xA5, bytes[32]);
    OptionsRecord back;
    ASSERT_TRUE(DecodeOptionsRecord(bytes.data(), bytes.size(), back));
    EXPECT_STREQ("", back.mostRecent);
}

TEST(OptionsRecord, MostRecentMovesIntoTheAccountFolder)
{
    struct Case {
        const char* stored;
        const char* folder;
        std::string expected;
    };
    // The folder has 3 + 740 + 1 = 744 characters. With "Home.TLR" that makes 752 and fits the 755
    // allowed; with "LongerName.TLR" it makes 758, so the path is cleared, not cut short.
    const std::string longFolder = "C:\\" + std::string(740, 'f') + "\\";
    // A name that is refused leaves the field empty. That covers dots alone, a colon, a wildcard,
    // a control character, a trailing dot or space, and an ending other than .TLR, which is
    // matched without regard to case.
    const Case cases[] = {
        {"D:\\Old\\Home.TLR", "C:\\Docs\\Accounts\\", "C:\\Docs\\Accounts\\Home.TLR"},
        {"Home.TLR", "C:\\Docs\\Accounts\\", "C:\\Docs\\Accounts\\Home.TLR"},
        {"", "C:\\Docs\\Accounts\\", ""},
        {"\\\\server\\share\\CHECK1.TLR", "C:\\A\\", "C:\\A\\CHECK1.TLR"},
        {"D:\\Old\\Home.TLR", longFolder.c_str(), longFolder + "Home.TLR"},
        {"D:\\Old\\LongerName.TLR", longFolder.c_str(), ""},
        // Only the name of a file in the account folder is taken, whichever separator
        // came before it.
        {"D:/Old/Home.TLR", "C:\\A\\", "C:\\A\\Home.TLR"},
        {"..\\..\\Windows/../Home.TLR", "C:\\A\\", "C:\\A\\Home.TLR"},
        {"D:\\Old\\..", "C:\\A\\", ""},
        {"D:\\Old\\.", "C:\\A\\", ""},
        {"D:\\Old/", "C:\\A\\", ""},
        {"C:Home.TLR", "C:\\A\\", ""},
        {"Home.TLR:stream", "C:\\A\\", ""},
        {"Home.TLR::$DATA", "C:\\A\\", ""},
        {"*.TLR", "C:\\A\\", ""},
        {"Home.TLR.", "C:\\A\\", ""},
        {"Home.TLR ", "C:\\A\\", ""},
        {"Home\x01.TLR", "C:\\A\\", ""},
        {"D:\\Old\\win.ini", "C:\\A\\", ""},
        {"D:\\Old\\home.tlr", "C:\\A\\", "C:\\A\\home.tlr"},
    };
    for (const Case& c : cases) {
        char field[MOST_RECENT_SIZE];
        std::memset(field, 0, sizeof field);
        std::strcpy(field, c.stored);
        MoveIntoAccountFolder(field, c.folder);
        EXPECT_EQ(c.expected, std::string(field)) << c.stored;
        size_t length = std::strlen(field);
        // Checks the rest of the field as well: when the new path is shorter than the stored one,
        // the tail of the old text must not stay behind it.
        for (size_t i = length; i < MOST_RECENT_SIZE; ++i)
            ASSERT_EQ(0, field[i]);
    }
}

TEST(OptionsRecord, CurrentAccountIsRememberedAtTheEnd)
{
    struct Case {
        std::string current;
        std::string expected;
    };
    const std::string longest(MOST_RECENT_SIZE - 1, 'p');
    // An empty path clears the field, but "new", "ab" and a path of 756 characters leave the
    // earlier one alone. "abcd" and the longest path that fits, 755 characters, are taken.
    const Case cases[] = {
        {"C:\\Docs\\CHECK1.TLR", "C:\\Docs\\CHECK1.TLR"},
        {"new", "C:\\Before.TLR"},
        {"ab", "C:\\Before.TLR"},
        {"abcd", "abcd"},
        {"", ""},
        {longest, longest},
        {longest + "p", "C:\\Before.TLR"},
    };
    for (const Case& c : cases) {
        char field[MOST_RECENT_SIZE];
        // Nonzero fill makes a missing NUL visible: the text compared below would then run on into
        // the 0x7F bytes, and strnlen stops it at the end of the field.
        std::memset(field, 0x7F, sizeof field);
        std::strcpy(field, "C:\\Before.TLR");
        char current[PATH_BUFFER_SIZE] = {};
        std::memcpy(current, c.current.data(), c.current.size());
        RememberCurrentAccount(field, current);
        EXPECT_EQ(c.expected, std::string(field, strnlen(field, MOST_RECENT_SIZE))) << c.current;
    }
}

TEST(PasswordField, ValidFieldsAreEmptyOrMarked)
{
    unsigned char empty[PASSWORD_FIELD_SIZE] = {};
    // After the marker any byte is allowed, 0 and 0xFF included, because the key is binary and not
    // text.
    unsigned char marked[PASSWORD_FIELD_SIZE] = {PASSWORD_SET_MARKER, 0, 0xFF, 3, 4, 5, 6, 7, 8};
    unsigned char text[PASSWORD_FIELD_SIZE] = {'s', 'e', 'c', 'r', 'e', 't'};
    // Only the last byte is set, so the check has to look at the whole field and not stop at the
    // first zero.
    unsigned char stray[PASSWORD_FIELD_SIZE] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_TRUE(IsValidPasswordField(empty));
    EXPECT_TRUE(IsValidPasswordField(marked));
    EXPECT_FALSE(IsValidPasswordField(text));
    EXPECT_FALSE(IsValidPasswordField(stray));
}

TEST(PasswordField, StoreMatchAndClear)
{
    OptionsRecord record;
    SetDefaultOptions(record, 0);
    EXPECT_FALSE(IsPasswordSet(record));
    unsigned char salt[PASSWORD_SALT_SIZE];
    std::memset(salt, 0x33, sizeof salt);
    const unsigned char key[PASSWORD_KEY_SIZE] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Differs from key in its last byte only, so a comparison that stopped early would wrongly
    // match.
    unsigned char other[PASSWORD_KEY_SIZE] = {1, 2, 3, 4, 5, 6, 7, 9};
    // With no password stored, no key may match.
    EXPECT_FALSE(MatchesPasswordKey(record, key));
    StorePasswordKey(record, salt, key);
    EXPECT_TRUE(IsPasswordSet(record));
    EXPECT_TRUE(MatchesPasswordKey(record, key));
    EXPECT_FALSE(MatchesPasswordKey(record, other));
    EXPECT_EQ(0, std::memcmp(record.passwordSalt, salt, sizeof salt));
    ClearPassword(record);
    EXPECT_FALSE(IsPasswordSet(record));
    EXPECT_EQ(Bytes(PASSWORD_SALT_SIZE, 0), Bytes(record.passwordSalt, record.passwordSalt + PASSWORD_SALT_SIZE));
    EXPECT_EQ(Bytes(PASSWORD_FIELD_SIZE, 0), Bytes(record.password, record.password + PASSWORD_FIELD_SIZE));
}

TEST(PasswordField, EntryCountsWithItsFirstEightCharacters)
{
    // The entry is cut after eight characters and otherwise left as typed: spaces at either end
    // and the case of letters are kept.
    EXPECT_EQ("abcdefgh", PasswordEntryText("abcdefghij"));
    EXPECT_EQ("abc", PasswordEntryText("abc"));
    EXPECT_EQ("", PasswordEntryText(""));
    EXPECT_EQ(" Ab ", PasswordEntryText(" Ab "));
}

TEST(PasswordField, ConstantTimeComparison)
{
    const unsigned char a[4] = {1, 2, 3, 4};
    const unsigned char b[4] = {1, 2, 3, 5};
    const unsigned char c[4] = {0, 2, 3, 4};
    // Only the results are checked here, not the time taken. The arrays differ once in the last
    // byte and once in the first; with size 3 the differing fourth byte is not looked at, and with
    // size 0 there is nothing to differ.
    EXPECT_TRUE(EqualInConstantTime(a, a, 4));
    EXPECT_FALSE(EqualInConstantTime(a, b, 4));
    EXPECT_FALSE(EqualInConstantTime(a, c, 4));
    EXPECT_TRUE(EqualInConstantTime(a, b, 3));
    EXPECT_TRUE(EqualInConstantTime(a, b, 0));
}

} // namespace
