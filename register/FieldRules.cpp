/*
 * Decides what follows when the user leaves a register cell: the next field and row action,
 * whether the text is acceptable, and whether the payment or the deposit is kept. A grid key first
 * goes through KeyActionFor, whose result MoveFromField expects. The functions keep no state, so
 * the caller has to apply what they return.
 */
#include "register/FieldRules.h"

#include "register/CellIndex.h"
#include "register/GridCommand.h"
#include "transactions/Amount.h"

#include <cstdlib>
#include <cstring>

int KeyActionFor(int gridKey)
{
    switch (gridKey) {
    case GRID_KEY_TAB:       return KEY_ACTION_TAB;
    case GRID_KEY_ENTER:     return KEY_ACTION_ENTER;
    case GRID_KEY_UP:        return KEY_ACTION_UP;
    case GRID_KEY_DOWN:      return KEY_ACTION_DOWN;
    case GRID_KEY_PAGE_DOWN: return KEY_ACTION_PAGE_DOWN;
    case GRID_KEY_PAGE_UP:   return KEY_ACTION_PAGE_UP;
    case GRID_KEY_BACK_TAB:  return KEY_ACTION_BACK_TAB;
    case GRID_KEY_FIRST:     return KEY_ACTION_FIRST;
    case GRID_KEY_LAST:      return KEY_ACTION_LAST;
    default:                 return KEY_ACTION_NONE;
    }
}

namespace {

// The row action of the keys that leave the row, or ROW_NOTHING.
int RowMoveFor(int keyAction)
{
    switch (keyAction) {
    case KEY_ACTION_UP:        return ROW_UP;
    case KEY_ACTION_DOWN:      return ROW_DOWN;
    case KEY_ACTION_PAGE_DOWN: return ROW_PAGE_DOWN;
    case KEY_ACTION_PAGE_UP:   return ROW_PAGE_UP;
    case KEY_ACTION_FIRST:     return ROW_FIRST;
    case KEY_ACTION_LAST:      return ROW_LAST;
    default:                   return ROW_NOTHING;
    }
}

// Shift+Tab: the cell before, with the row action of Tab from there; the "R" cell stays.
FieldMove PreviousField(int field)
{
    switch (field) {
    case DATE_FLD:        return {RECONCILE_FLD, ROW_DATE_ACCEPTED};
    case NUM_FLD:
    case DESCRIPTION_FLD:
    case PAYMENT_FLD:
    case DEPOSIT_FLD:     return {field - 1, ROW_NEXT_FIELD};
    default:              return {field, ROW_NOTHING};
    }
}

// Tab and Enter go to next (with action); the other keys leave the row.
FieldMove NextOrRowMove(int field, int keyAction, int next, int action)
{
    if (keyAction == KEY_ACTION_TAB || keyAction == KEY_ACTION_ENTER)
        return {next, action};
    return {field, RowMoveFor(keyAction)};
}

} // namespace

FieldMove MoveFromField(int field, int keyAction, double amount)
{
    if (keyAction == KEY_ACTION_NONE)
        return {field, ROW_NOTHING};
    // Handled before the switch, because NextOrRowMove knows no row action for this key and would
    // leave the focus where it is.
    if (keyAction == KEY_ACTION_BACK_TAB)
        return PreviousField(field);
    switch (field) {
    case RECONCILE_FLD:   return NextOrRowMove(field, keyAction, DATE_FLD, ROW_NEXT_FIELD);
    case DATE_FLD:        return NextOrRowMove(field, keyAction, NUM_FLD, ROW_DATE_ACCEPTED);
    case NUM_FLD:
    case DESCRIPTION_FLD: return NextOrRowMove(field, keyAction, field + 1, ROW_NEXT_FIELD);
    case PAYMENT_FLD:
        // Enter on a nonzero payment completes the transaction and goes down to the next date,
        // skipping Deposit. With an amount of 0.0, Enter moves to Deposit like Tab.
        if (keyAction == KEY_ACTION_ENTER && amount != 0.0)
            return {DATE_FLD, ROW_DOWN};
        return NextOrRowMove(field, keyAction, DEPOSIT_FLD, ROW_NEXT_FIELD);
    case DEPOSIT_FLD:
        // Enter leaves the row here whatever the amount, while Tab wraps round to the reconcile
        // mark of the same row.
        if (keyAction == KEY_ACTION_ENTER)
            return {DATE_FLD, ROW_DOWN};
        return NextOrRowMove(field, keyAction, RECONCILE_FLD, ROW_NEXT_FIELD);
    default: return {field, ROW_NOTHING};
    }
}

bool IsAcceptedReconcileMark(const char* text)
{
    return text[0] == '\0' || text[0] == 'R';
}

int ApplyRegisterAmountRule(char* text)
{
    // Both calls are made before either result is tested, so StripAndCheckAmount processes the
    // text even after a refused character. The decimals are checked only if both passed; 1 means
    // refused, 0 accepted.
    int refusedCharacter = CheckAmountChars(text, AMOUNT_REGISTER);
    int outOfRange = StripAndCheckAmount(text, AMOUNT_REGISTER);
    return refusedCharacter || outOfRange || CheckAmountDecimals(text);
}

double LeadingAmountValue(const char* text)
{
    // At most nine characters count, and the zeroed tenth byte terminates them, which strncpy does
    // not do for a longer text: "1234567.891" is read as 1234567.8.
    char leading[10] = {};
    strncpy(leading, text, sizeof leading - 1);
    return atof(leading);
}

uint16_t CheckNumberValue(const char* text)
{
    // Text without leading digits gives 0, and the cast keeps the low 16 bits, so 65537 becomes 1.
    return static_cast<uint16_t>(atoi(text));
}

AmountSides DecideAmountSides(double payment, double deposit, int fieldLeft)
{
    if (deposit == 0.0 && payment != 0.0)
        return {payment, 0.0, -1};
    if (payment == 0.0 && deposit != 0.0)
        return {0.0, deposit, -1};
    // Reached when both sides are filled or both are zero. The side just left wins and the third
    // value names the other: payment 50 and deposit 20 give 50, 0 and DEPOSIT_FLD on leaving
    // Payment, but 0, 20 and PAYMENT_FLD on leaving any other field.
    if (fieldLeft == PAYMENT_FLD)
        return {payment, 0.0, DEPOSIT_FLD};
    return {0.0, deposit, PAYMENT_FLD};
}
