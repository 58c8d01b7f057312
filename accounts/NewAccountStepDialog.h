// The three steps of a new account, each a dialog of one entry: its name (dialog 4), the
// ending balance of the last statement (dialog 5) and that statement's date (dialog 6).
#pragma once

#include <windows.h>

#include "ui/DialogTables.h"

#include <cstddef>

constexpr size_t NEW_ACCOUNT_TEXT_SIZE = 89;

struct NewAccountStep {
    DialogId m_Id;                          // DLG_CREATE_NAME, DLG_CREATE_BALANCE or DLG_CREATE_DATE
    char m_Text[NEW_ACCOUNT_TEXT_SIZE];     // shown when the step opens; afterwards what the user confirmed
};

// Runs one step, owned by owner. OK judges the whole typed text by the step's rule (a name,
// an amount, a date, whose parse SharedDate then holds) and ends the step with it in m_Text;
// a refused text keeps the step open after the user has been told why. False when cancelled.
bool RunNewAccountStep(HWND owner, NewAccountStep& step);
