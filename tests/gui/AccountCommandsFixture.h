// What the Account Info and Rename tests share: the real program with an account open, the
// two dialogs reached from the File menu and filled in from the keyboard, and the files the
// commands write, built by hand to compare with.
#pragma once

#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace accountcommands {

using Bytes = std::vector<uint8_t>;

constexpr int INFO_TEXT_COUNT = 7;
// The fields of the seven texts, in the order of their labels.
extern const int INFO_FIELDS[INFO_TEXT_COUNT];

// An information file as Tillora writes it: the version tag and number, then the seven
// texts, each as its length and its bytes scrambled with the program's key.
Bytes InfoFileBytes(const std::vector<std::string>& texts);

extern const char SAVE_FAILED[];

// Whether two files or texts are equal; when not, says where they first differ instead of
// printing them whole.
::testing::AssertionResult Same(const Bytes& actual, const Bytes& expected);
::testing::AssertionResult Same(const std::vector<std::string>& actual, const std::vector<std::string>& expected);

class AccountCommandsTest : public commandtest::CommandTest {
protected:
    void TearDown() override;

    std::string FolderFile(const std::string& name) const;
    std::string InfoPath() const { return FolderFile("CHECK1I.TLR"); }

    // Writes the bytes as CHECK1.TLR, starts the program and opens the account through the
    // start-up screen's Open Existing Account and the account list.
    void OpenAccountFile(const Bytes& file, const std::string& name);
    // The names the Open Existing Account list shows; the list is closed with Cancel.
    std::vector<std::string> ListedAccountNames();

    // Chooses the command from the File menu and waits for the dialog with this title.
    HWND OpenDialog(int command, const char* title);
    // The control of the open dialog that has the keyboard focus.
    HWND Focused(HWND dialog) const;
    int FocusedId(HWND dialog) const;
    // Types text into the focused control of the dialog, character by character.
    void Type(HWND dialog, const std::string& text);
    // Presses a key in the focused control of the dialog.
    void PressIn(HWND dialog, UINT virtualKey);
    // The whole text of a control, however long.
    std::string FullText(HWND control) const;
    // Waits until the dialog has closed.
    void ExpectClosed(HWND dialog);
    // Exits from the File menu and waits for the program to end with exit code 0.
    void ExitProgram();
    // Starts the program again and opens the most recently used account.
    void RestartWithMostRecent(const std::string& name);

    // A folder with the name of the temporary file the save of path writes first: the
    // save fails. Removed again by Unblock or at the end of the test.
    void Block(const std::string& path);
    void Unblock(const std::string& path);

    std::vector<std::string> m_Blocked;
};

} // namespace accountcommands
