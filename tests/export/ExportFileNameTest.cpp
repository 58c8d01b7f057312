/*
 * Checks how an account name, read from its fixed-size field, becomes a suggested file name with
 * the extension of the export type. NameFor builds such a field from a string and passes it on
 * with a converter, which tells the lead bytes of double-byte characters. The tests cover the
 * extension, characters and names that Windows does not allow, a field without a terminator and a
 * double-byte code page.
 */
#include "export/ExportFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const Windows1252Converter g_Converter;

// A double-byte code page in which 81 to 9F and E0 to FC start a character (Shift JIS).
class ShiftJisBytes : public Windows1252Converter {
public:
    bool IsLeadByte(unsigned char byte) const override
    {
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    }
};

std::string NameFor(const std::string& accountName, ExportFileType type = EXPORT_CSV,
                    const TextConverter& converter = g_Converter)
{
    // copy writes no NUL. Shorter names end at the zeros already in the field, while a name of 89
    // characters fills it and leaves no terminator.
    char field[89] = {};
    accountName.copy(field, sizeof field);
    return ExportFileName(field, sizeof field, type, converter);
}

TEST(ExportFileNameTest, ExtensionFollowsTheFileType)
{
    EXPECT_EQ("Home.csv", NameFor("Home", EXPORT_CSV));
    EXPECT_EQ("Home.qif", NameFor("Home", EXPORT_QIF));
    EXPECT_EQ("Home.ofx", NameFor("Home", EXPORT_OFX));
}

TEST(ExportFileNameTest, CharactersAWindowsFileNameMayNotHoldBecomeUnderscores)
{
    struct Case {
        const char* account;
        const char* file;
    };
    // Dots and spaces at the end become underscores one for one, so "Home. . " gains four. Device
    // names such as CON are reserved in Windows even with an extension, so the underscore goes
    // before the first dot: "PRN.old" gives "PRN_.old.csv". B9 is a superscript one, which Windows
    // also takes as a port digit; COM10 is not reserved.
    const Case cases[] = {
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.csv"},
        {"Tab\there\x01\x1F", "Tab_here__.csv"},
        {"Caf\xE9 & Co (joint), 2024", "Caf\xE9 & Co (joint), 2024.csv"},
        {"Home.", "Home_.csv"},
        {"Home. . ", "Home____.csv"},
        {"  Home", "  Home.csv"},
        {"v1.2 savings", "v1.2 savings.csv"},
        {"...", "___.csv"},
        {"", "Account.csv"},
        {"CON", "CON_.csv"},
        {"con", "con_.csv"},
        {"Nul", "Nul_.csv"},
        {"PRN.old", "PRN_.old.csv"},
        {"AUX  .x", "AUX  _.x.csv"},
        {"COM1", "COM1_.csv"},
        {"lpt9", "lpt9_.csv"},
        {"COM0", "COM0_.csv"},
        {"COM\xB9", "COM\xB9_.csv"},
        {"COM10", "COM10.csv"},
        {"CONSOLE", "CONSOLE.csv"},
        {"My CON", "My CON.csv"},
        {"CON ", "CON_.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.file), NameFor(c.account)) << c.account;
}

TEST(ExportFileNameTest, NameFillingItsFieldWithoutTerminatorIsReadToTheFieldEnd)
{
    std::string name(89, 'n');
    EXPECT_EQ(name + ".qif", NameFor(name, EXPORT_QIF));
}

TEST(ExportFileNameTest, SecondByteOfADoubleByteCharacterIsNotTakenForABackslash)
{
    ShiftJisBytes shiftJis;
    // 95 5C is one character in Shift JIS; the 5C after "A" is a backslash.
    EXPECT_EQ(
        "\x95\x5C"
        "A_.csv",
        NameFor("\x95\x5C"
                "A\\",
                EXPORT_CSV, shiftJis));
    // A lead byte at the very end has no second byte to protect.
    EXPECT_EQ("A\x95.csv", NameFor("A\x95", EXPORT_CSV, shiftJis));
}

} // namespace
