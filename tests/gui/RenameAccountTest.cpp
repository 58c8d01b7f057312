// File > Rename Open Account on the real program: only the header's name field changes,
// byte for byte against the file built by hand; the title and the account list show the new
// name; an empty name is refused; Cancel and Esc change nothing; the row being edited is
// neither stored nor lost; and a save that fails keeps the old name.
#include "gui/AccountCommandsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace accountcommands;
using namespace commandtest;
using namespace gui;

namespace {

const char RENAME_TITLE[] = "Rename Account";
// The name field covers bytes 2 to 90 of the header: up to 88 characters and at least one
// terminating zero.
constexpr size_t NAME_AT = 2;
constexpr size_t NAME_FIELD = 89;

// An account file with something in every byte a rename must keep: the statement fields,
// the reserved bytes, the bytes after each text's terminator.
Bytes FileWithLeftovers(const std::string& name)
{
    // One opening balance and three numbered transactions, so the leftovers below land in several
    // records and not just in the first.
    std::vector<Txn> txns = {Opening(1500.0, "20231231"), Numbered(3)[0], Numbered(3)[1], Numbered(3)[2]};
    Bytes file = AccountBytes(name, txns);
    // Bytes 112 to 127 close the 128-byte header, well past the name field. Sixteen different
    // values, 0xA0 to 0xAF, make a shifted byte show up as well as a zeroed one.
    for (size_t i = 0; i < 16; ++i)
        file[112 + i] = static_cast<uint8_t>(0xA0 + i);
    // Block 0 is the header, so the records start at block 1.
    for (size_t record = 1; record < file.size() / 128; ++record) {
        const char leftover[] = "LEFTOVER";
        // The eight letters go to bytes 62 to 69 of the record, 40 bytes into the text that starts
        // at 22, so that text must end before them. The literal's own terminator is not copied.
        std::memcpy(file.data() + 128 * record + 22 + 40, leftover, sizeof leftover - 1);
    }
    return file;
}

// The same file with only the name field replaced: the name, then zeros.
Bytes Renamed(const Bytes& file, const std::string& name)
{
    Bytes renamed = file;
    // All 89 bytes are cleared before the copy, so a shorter name leaves no tail of the old one
    // and the terminator is already there. The copy has no bound of its own: a name must have at
    // most 88 characters.
    std::memset(renamed.data() + NAME_AT, 0, NAME_FIELD);
    std::memcpy(renamed.data() + NAME_AT, name.data(), name.size());
    return renamed;
}

class RenameAccountTest : public AccountCommandsTest {
protected:
    // Opens the dialog, types the new name over the selected old one and presses Enter.
    void Rename(const std::string& name)
    {
        HWND dialog = OpenDialog(IDM_RENAME_ACCOUNT, RENAME_TITLE);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(dialog, nullptr);
        Type(dialog, name);
        PressIn(dialog, VK_RETURN);
        ExpectClosed(dialog);
    }
};

TEST_F(RenameAccountTest, OnlyTheNameFieldChangesAndTheTitleAndTheListShowTheNewName)
{
    // Both renames below are compared with this first file, not with the result of the step
    // before, so a byte lost in the first rename cannot slip into the expectation for the second.
    const Bytes file = FileWithLeftovers("Household Checking");
    ASSERT_NO_FATAL_FAILURE(OpenAccountFile(file, "Household Checking"));

    // Taken before the dialog opens, because the dialog moves the focus; the same window must have
    // it again afterwards.
    HWND cell = FocusedWindow(Main());
    HWND dialog = OpenDialog(IDM_RENAME_ACCOUNT, RENAME_TITLE);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(Control(dialog, IDC_OLD_NAME)), "Household Checking");
    EXPECT_EQ(WindowText(Control(dialog, IDC_NEW_NAME)), "Household Checking");
    EXPECT_EQ(FocusedId(dialog), IDC_NEW_NAME);
    // With null pointers EM_GETSEL returns the start of the selection in the low word and its end
    // in the high word. "Household Checking" has 18 characters, so 0 to 18 is the whole text.
    EXPECT_EQ(SendMessageA(Control(dialog, IDC_NEW_NAME), EM_GETSEL, 0, 0), MAKELRESULT(0, 18))
        << "the current name is selected";
    // Five characters shorter than the old name, so the rest of the field has to be zeroed. The
    // ampersand must come through as an ordinary character in the file, the title and the dialog.
    Type(dialog, "Home & Garden");
    PressIn(dialog, VK_RETURN);
    ExpectClosed(dialog);

    EXPECT_TRUE(Same(AccountFile(), Renamed(file, "Home & Garden")));
    EXPECT_EQ(WindowText(Main()), "Tillora - [Home & Garden]");
    EXPECT_EQ(FocusedWindow(Main()), cell) << "the focus is back in the register";

    // The field takes 88 characters, as many as the file holds.
    dialog = OpenDialog(IDM_RENAME_ACCOUNT, RENAME_TITLE);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(Control(dialog, IDC_OLD_NAME)), "Home & Garden");
    // 100 characters are typed and 88 are kept: the 60 N and the first 28 X. The change of letter
    // shows that the end is cut off and not the beginning.
    const std::string longName = std::string(60, 'N') + std::string(40, 'X');
    Type(dialog, longName);
    EXPECT_EQ(WindowText(Control(dialog, IDC_NEW_NAME)), longName.substr(0, 88));
    PressIn(dialog, VK_RETURN);
    ExpectClosed(dialog);
    EXPECT_TRUE(Same(AccountFile(), Renamed(file, longName.substr(0, 88))));
    EXPECT_EQ(WindowText(Main()), "Tillora - [" + longName.substr(0, 88) + "]");

    EXPECT_EQ(ListedAccountNames(), std::vector<std::string>{longName.substr(0, 88)});
    EXPECT_EQ(ListFiles(DocumentsFolder() + "\\VarnholtSoft\\Tillora", "*"),
              (std::vector<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}))
        << "the file keeps its name";
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    // A new process has nothing left in memory from the rename, so the long name must come from
    // what was stored.
    ASSERT_NO_FATAL_FAILURE(RestartWithMostRecent(longName.substr(0, 88)));
}

TEST_F(RenameAccountTest, AnEmptyNameIsRefusedAndCancelAndEscChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    // Read back from the disk once the account is open; each refused or cancelled attempt below is
    // compared with it.
    const Bytes file = AccountFile();

    HWND dialog = OpenDialog(IDM_RENAME_ACCOUNT, RENAME_TITLE);
    ASSERT_NE(dialog, nullptr);
    // One Delete empties the field because the whole name is selected when the dialog opens.
    PressIn(dialog, VK_DELETE);
    ASSERT_EQ(WindowText(Control(dialog, IDC_NEW_NAME)), "");
    PressIn(dialog, VK_RETURN);
    ExpectMessage("Name Error", "Account must have a name.", false, IDI_INFORMATION, IDOK, dialog);
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays";
    EXPECT_EQ(FocusedId(dialog), IDC_NEW_NAME);
    EXPECT_TRUE(Same(AccountFile(), file));

    // This is still the dialog that refused the empty name, so it also shows that the refusal
    // leaves it usable. Text is typed first so that Cancel has something to discard.
    Type(dialog, "Other");
    ClickButton(Control(dialog, IDCANCEL));
    ExpectClosed(dialog);
    EXPECT_TRUE(Same(AccountFile(), file));
    EXPECT_EQ(WindowText(Main()), "Tillora - [Household]");

    dialog = OpenDialog(IDM_RENAME_ACCOUNT, RENAME_TITLE);
    ASSERT_NE(dialog, nullptr);
    // The "Other" discarded by Cancel must not reappear when the dialog is opened again.
    EXPECT_EQ(WindowText(Control(dialog, IDC_NEW_NAME)), "Household");
    Type(dialog, "Other");
    PressIn(dialog, VK_ESCAPE);
    ExpectClosed(dialog);
    EXPECT_TRUE(Same(AccountFile(), file));
    EXPECT_EQ(WindowText(Main()), "Tillora - [Household]");
    EXPECT_EQ(ListedAccountNames(), std::vector<std::string>{"Household"});
}

TEST_F(RenameAccountTest, TheRowBeingEditedIsNeitherStoredNorLost)
{
    const std::vector<Txn> txns = Numbered(4);
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    const Bytes file = AccountFile();
    ClickCell(1, DESCRIPTION);
    // The text stays in the cell without the row being left, so at this point the file still has
    // the old description.
    TypeIntoCell(1, DESCRIPTION, "Gas");

    ASSERT_NO_FATAL_FAILURE(Rename("Home"));
    EXPECT_TRUE(Same(AccountFile(), Renamed(file, "Home"))) << "the typed text is not stored by the rename";
    EXPECT_EQ(CellText(1, DESCRIPTION), "Gas") << "nor lost";
    EXPECT_TRUE(FocusIsIn(1, DESCRIPTION));

    // Moving down leaves row 1, and that stores the edit. The file must then hold both changes,
    // the new name and "Gas", so neither save may undo the other.
    Press(VK_DOWN);
    std::vector<Txn> edited = txns;
    edited[1].description = "Gas";
    EXPECT_TRUE(Same(AccountFile(), AccountBytes("Home", edited))) << "it is stored when the row is left";
}

TEST_F(RenameAccountTest, AFailedSaveKeepsTheOldNameOnDiskAndOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    const Bytes file = AccountFile();
    // From here on a save to the account's path fails, until Unblock below.
    ASSERT_NO_FATAL_FAILURE(Block(AccountPath()));

    HWND dialog = OpenDialog(IDM_RENAME_ACCOUNT, RENAME_TITLE);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "Home");
    PressIn(dialog, VK_RETURN);
    ExpectMessage("Error Saving File", SAVE_FAILED, false, IDI_INFORMATION, IDOK);
    // Unlike after an empty name, the dialog is gone once the failure has been reported; another
    // try means opening it again.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(WindowText(Main()), "Tillora - [Household]");
    EXPECT_TRUE(Same(AccountFile(), file));
    EXPECT_EQ(ListedAccountNames(), std::vector<std::string>{"Household"});

    // Lifted before the dialog is reopened, so that nothing keeps a wrongly remembered name from
    // reaching the file during the exit below.
    Unblock(AccountPath());
    dialog = OpenDialog(IDM_RENAME_ACCOUNT, RENAME_TITLE);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(Control(dialog, IDC_OLD_NAME)), "Household") << "the old name is kept in memory";
    ClickButton(Control(dialog, IDCANCEL));
    ExpectClosed(dialog);
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    // Compared again after the exit: with the path writable, a new name still waiting in memory
    // could have been saved on the way out.
    EXPECT_TRUE(Same(AccountFile(), file));
}

// Undo takes the rename back in the file, the title and the list; Redo renames again.
TEST_F(RenameAccountTest, UndoPutsTheOldNameBackAndRedoTheNewOne)
{
    const Bytes file = FileWithLeftovers("Household");
    ASSERT_NO_FATAL_FAILURE(OpenAccountFile(file, "Household"));
    ASSERT_NO_FATAL_FAILURE(Rename("Home"));
    ASSERT_TRUE(Same(AccountFile(), Renamed(file, "Home")));

    Choose(IDM_UNDO);
    EXPECT_TRUE(Same(AccountFile(), file));
    EXPECT_EQ(WindowText(Main()), "Tillora - [Household]");
    EXPECT_EQ(ListedAccountNames(), std::vector<std::string>{"Household"});

    Choose(IDM_REDO);
    EXPECT_TRUE(Same(AccountFile(), Renamed(file, "Home")));
    EXPECT_EQ(WindowText(Main()), "Tillora - [Home]");
}

} // namespace
