// What typed cell texts become and where a key moves the focus: the rules of the
// register's input, free of Win32 so they can be tested natively.
#pragma once

#include <cstdint>

// What the last command means for the field being left.
enum KeyAction {
    KEY_ACTION_NONE = 0,
    KEY_ACTION_TAB = 1,
    KEY_ACTION_ENTER = 2,
    KEY_ACTION_UP = 3,
    KEY_ACTION_DOWN = 4,
    KEY_ACTION_BACK_TAB = 5,
    KEY_ACTION_PAGE_DOWN = 6,
    KEY_ACTION_PAGE_UP = 7,
    KEY_ACTION_FIRST = 8,
    KEY_ACTION_LAST = 9,
};

// What a key does to the focused row.
enum RowAction {
    ROW_NOTHING = 0,
    ROW_DOWN = 1,
    ROW_UP = 2,
    ROW_PAGE_DOWN = 4,
    ROW_PAGE_UP = 5,
    ROW_DATE_ACCEPTED = 8,
    ROW_NEXT_FIELD = 9,
    ROW_AMOUNT_ERROR = 11,
    ROW_FIRST = 12,     // to the first transaction of the view
    ROW_LAST = 13,      // to the last one
};

// The key action of a GridCommandKey.
int KeyActionFor(int gridKey);

struct FieldMove {
    int focusField;     // the row's focus field afterwards
    int rowAction;
};

// Where a key leaves the focus once the field being left has passed its checks. amount is
// the value read from a Payment field (Enter moves on to Deposit when it is 0). Shift+Tab
// goes to the previous cell of the row and stays in the first one.
FieldMove MoveFromField(int field, int keyAction, double amount);

// The "R" cell accepts only "R" or nothing.
bool IsAcceptedReconcileMark(const char* text);

// Applies the register's amount rule to a payment or deposit text in place: digits, ".",
// "," and spaces are allowed, commas and spaces are removed, the value must not be above
// 999,999.99 and it has at most two decimals. Returns 1 when the text breaks the rule; the
// removals are kept.
int ApplyRegisterAmountRule(char* text);

// The value of an amount text as the field check reads it: its first 9 characters.
double LeadingAmountValue(const char* text);

// The 16-bit check number of a check-number text (atoi, modulo 65536).
uint16_t CheckNumberValue(const char* text);

// A transaction has a payment or a deposit, never both.
struct AmountSides {
    double payment;
    double deposit;
    int emptiedField;   // the cell to empty once the row is stored, or -1
};
// When only one of the two is nonzero it is kept; otherwise the field being left decides:
// Payment keeps the payment, any other field the deposit, and the other cell is emptied.
AmountSides DecideAmountSides(double payment, double deposit, int fieldLeft);
