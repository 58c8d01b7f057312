// The register tests drive the real Tillora.exe: an account file written byte by byte into
// the empty profile's account folder, opened through the start-up screen as a user does,
// then keys, characters, clicks, the wheel and the scroll bar sent to the cells, the cells
// and message boxes read back, and the account file's bytes read after each save.
#pragma once

#include "gui/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace regtest {

constexpr int R_FLD = 0;
constexpr int DATE = 1;
constexpr int NUM = 2;
constexpr int DESCRIPTION = 3;
constexpr int PAYMENT = 4;
constexpr int DEPOSIT = 5;
constexpr int BALANCE = 6;

constexpr int ROWS = 19;
constexpr size_t RECORD = 128;

struct Txn {
    std::string dateKey;        // yyyymmdd, empty for none
    std::string number;
    std::string description;
    double payment = 0.0;
    double deposit = 0.0;
    bool reconciled = false;
};

// count unreconciled transactions "T00", "T01", ... one a day from 1 March 2008, each a
// payment of 10.00.
std::vector<Txn> Numbered(int count);

// The 128 bytes of a record and of the header, laid out by hand.
std::vector<uint8_t> RecordBytes(const Txn& txn);
std::vector<uint8_t> HeaderBytes(const std::string& name);

// Fields of the index-th transaction record (0-based) of an account file image.
std::vector<uint8_t> RecordAt(const std::vector<uint8_t>& file, size_t index);
std::string TextAt(const std::vector<uint8_t>& record, size_t offset, size_t width);
std::vector<uint8_t> BytesAt(const std::vector<uint8_t>& record, size_t offset, size_t count);
uint16_t WordAt(const std::vector<uint8_t>& record, size_t offset);
// The payment's and the deposit's eight bytes of a record.
std::vector<uint8_t> Payment(const std::vector<uint8_t>& record);
std::vector<uint8_t> Deposit(const std::vector<uint8_t>& record);

// Today's date as the MM/DD/YY date cell shows it.
std::string TodayText();
// The text of the date message in the MM/DD/YY format.
std::string DateMessageText();

extern const char AMOUNT_MESSAGE[];
extern const char RECONCILE_MESSAGE[];

struct CellPos {
    int row;
    int field;
    bool operator==(const CellPos& other) const { return row == other.row && field == other.field; }
};
std::ostream& operator<<(std::ostream& out, const CellPos& pos);

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string AccountPath() const;
    std::vector<uint8_t> AccountFile() const;

    // Writes CHECK1.TLR, starts the program and opens the account with Open Existing
    // Account on the start-up screen and OK in the account list.
    void OpenAccount(const std::vector<Txn>& txns);
    // Starts the program and waits for the start-up screen, with no account open.
    HWND StartWithoutAccount();
    // Chooses Exit and expects the program to end.
    void ExitProgram();

    HWND Main() const { return m_App.MainWindow(); }
    HWND Cell(int row, int field) const;
    HWND CellOf(int index) const;
    std::string Text(int row, int field) const;
    std::string Text(int index) const;
    std::vector<std::string> Column(int field) const;
    // The cell with the keyboard focus; {-1, -1} when it is not a register cell.
    CellPos Focus() const;
    // The selection of the focused cell.
    std::pair<int, int> Selection() const;

    // Everything the program has been sent so far has been handled (a posted marker came
    // through its queue).
    void Settle();
    // A key pressed in the focused cell, handled.
    void Press(UINT virtualKey);
    // Characters typed into the focused cell.
    void Type(const std::string& text);
    // A left click into a cell, handled.
    void Click(int row, int field);
    void RightClick(int row, int field);
    // A wheel turn in the focused cell: positive away from the user.
    void Wheel(int distance);
    void ScrollBar(int code, int position = 0);
    // Chooses the command from the menu bar with the keyboard.
    void Choose(int command);

    // The next message box: its caption, text, OK button and information icon, owned by
    // the main window; answered with OK.
    void ExpectMessage(const std::string& caption, const std::string& text);
    // Once the program has handled its input, no message box of it is up.
    bool NoMessage();

    gui::TilloraApp m_App{gui::WindowsPath(TILLORA_EXE)};
};

} // namespace regtest
