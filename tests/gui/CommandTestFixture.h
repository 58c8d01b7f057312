// What the tests of the transaction commands and of balancing share: account files written
// byte by byte, the real Tillora.exe opening one through its start-up screen, and the
// register's cells and message boxes read back the way a user sees them.
#pragma once

#include "gui/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace commandtest {

// One transaction of an account file: the date as yyyymmdd (empty for none).
struct Txn {
    std::string dateKey;
    std::string number;
    std::string description;
    double payment = 0.0;
    double deposit = 0.0;
    bool reconciled = false;
};

// The 128 bytes of a transaction record and of an account header, laid out by hand.
std::vector<uint8_t> RecordBytes(const Txn& txn);
std::vector<uint8_t> HeaderBytes(const std::string& name, double statementBalance, const std::string& dateKey);
// Header and records of an account file.
std::vector<uint8_t> AccountBytes(const std::string& name, const std::vector<Txn>& txns);

// The opening-balance transaction of a new account.
Txn Opening(double balance, const std::string& dateKey = "20240101");
// count unreconciled transactions "T00", "T01", ... a day apart from 2 January 2024, each
// a payment of 1.00 plus its index in cents.
std::vector<Txn> Numbered(int count);
// The date cell text of a key in the MM/DD/YY format.
std::string DateText(const std::string& dateKey);

constexpr int RECONCILE = 0;
constexpr int DATE = 1;
constexpr int NUM = 2;
constexpr int DESCRIPTION = 3;
constexpr int PAYMENT = 4;
constexpr int DEPOSIT = 5;
constexpr int BALANCE = 6;

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string AccountPath() const;
    std::vector<uint8_t> AccountFile() const;

    // Writes CHECK1.TLR, starts the program and opens the account through the start-up
    // screen's Open Existing Account and the account list.
    void OpenAccount(const std::string& name, const std::vector<Txn>& txns);

    HWND Main() const { return m_App.MainWindow(); }
    HWND Cell(int row, int field) const;
    std::string CellText(int row, int field) const;
    // The descriptions of rows 0 to 18; an empty row gives "".
    std::vector<std::string> Descriptions() const;
    bool FocusIsIn(int row, int field) const;
    // Input is posted to the program the way the keyboard and mouse deliver it, and each
    // of these returns once the program has taken it in.
    // Clicks a cell, as the user does to move into a row.
    void ClickCell(int row, int field);
    // Types into the focused cell, whose text entering it has selected.
    void TypeIntoCell(int row, int field, const std::string& text);
    // Presses a key in the window that has the focus.
    void Press(UINT virtualKey);
    // Chooses the command from the menu bar with the keyboard and waits until the program
    // has handled it (not for Exit, which ends it).
    void Choose(int command);
    // Returns once the program has handled everything posted to it so far.
    void Settle();

    // Waits for the next message box of the program and checks its caption, text, buttons
    // and icon; answers it with answer.
    void ExpectMessage(const std::string& caption, const std::string& text, bool yesNo, LPCSTR icon, int answer,
                       HWND owner = nullptr);
    // True when, once the program has handled its input, no message box and no dialog of
    // it is there.
    bool NothingPopsUp();

    gui::TilloraApp m_App{gui::WindowsPath(TILLORA_EXE)};
};

} // namespace commandtest
