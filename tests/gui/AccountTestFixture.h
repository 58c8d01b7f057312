// What the account and password tests share: the real Tillora.exe started in an empty
// user profile, its start-up screen and dialogs answered the way a user answers them,
// and account files written and read byte by byte.
#pragma once

#include "gui/GuiDriver.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace accounttest {

using Bytes = std::vector<uint8_t>;

constexpr int DESCRIPTION_FIELD = 3;
constexpr int OPENING_BALANCE_CELL = 133;
constexpr int ENDING_BALANCE_CELL = 134;

// One transaction record as the file holds it.
struct Txn {
    std::string dateKey;        // yyyymmdd, or empty
    std::string description;
    double payment = 0.0;
    double deposit = 0.0;
    bool reconciled = false;
};

// The bytes of a double as the file stores them (IEEE 754, little-endian).
Bytes DoubleBytes(double value);
// Writes bytes into file at offset, growing it with zeros when needed.
void Put(Bytes& file, size_t offset, const Bytes& bytes);
void PutText(Bytes& file, size_t offset, const std::string& text);
// A header (marker 0xFE) and one 128-byte record per transaction.
Bytes AccountBytes(const std::string& name, const std::vector<Txn>& txns);

std::string AccountFolder();
std::string AccountPath(const std::string& fileName);
std::string OptionsPath();

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program and waits for the start-up screen.
    void Start();
    // Waits for the start-up screen (dialog 7) and returns it.
    HWND WaitForStartupScreen();
    // Presses a button of the start-up screen and waits until the screen has gone.
    void ChooseOnStartupScreen(int button);
    // Waits until the program has ended with exit code 0.
    void ExpectExit();

    // Waits for the next dialog with this title that is not `previous`.
    HWND WaitForNewDialog(const char* title, HWND previous = nullptr);
    // Waits for a message box, checks its caption, text, OK button and information icon
    // (or the Yes and No buttons and the question icon), answers it and waits until it has
    // gone. Returns the box's owner.
    HWND ExpectMessage(const std::string& caption, const std::string& text, int answer = IDOK, bool yesNo = false);
    // True when, once the program has handled its input, no dialog and no message box of
    // it is there.
    bool NothingPopsUp();

    // Types text into an edit control of a dialog in place of what it holds, as a user
    // does; presses OK (1) or another button.
    void Enter(HWND dialog, int control, const std::string& text);
    void Press(HWND dialog, int button);
    // Presses a button and waits until the dialog has gone.
    void PressAndWaitForClose(HWND dialog, int button);

    // The three new-account steps with these entries, then the closing message.
    void CreateThroughSteps(const std::string& name, const std::string& balance, const std::string& date);

    // Dialog 1 or 3: the names in the list box, selecting an item with the mouse, double-clicking it.
    std::vector<std::string> ListedNames(HWND listDialog);
    void ClickListItem(HWND listDialog, int index);
    void DoubleClickListItem(HWND listDialog, int index);

    // Typing and keys in the register's focused cell, each waited through.
    void TypeInRegister(const std::string& text);
    void PressInRegister(UINT virtualKey);
    // Waits until the program has handled everything sent and posted to it so far.
    void Settle();

    HWND Main() const { return m_App.MainWindow(); }
    HWND Cell(int cellIndex) const;
    std::string CellText(int cellIndex) const;
    std::string RowDescription(int row) const { return CellText(7 * row + DESCRIPTION_FIELD); }
    // Chooses the command from the menu bar with the keyboard.
    void Choose(int command);

    gui::TilloraApp m_App{gui::WindowsPath(TILLORA_EXE)};
};

} // namespace accounttest
