/*
 * Checks the rules that decide where the focus goes when a key leaves a field of the register row,
 * and what becomes of the amounts, check numbers and reconcile marks typed there. The movement
 * tests hand a field, a key action and an amount to MoveFromField and compare both halves of its
 * answer: the field that gets the focus and the action asked of the row. The text tests pass
 * strings and compare the value or verdict. No test leaves state behind for another, so their
 * order does not matter.
 */
#include "register/FieldRules.h"

#include "register/CellIndex.h"
#include "register/GridCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FieldRules, KeysBecomeTheirKeyActions)
{
    EXPECT_EQ(KeyActionFor(GRID_KEY_TAB), KEY_ACTION_TAB);
    EXPECT_EQ(KeyActionFor(GRID_KEY_ENTER), KEY_ACTION_ENTER);
    EXPECT_EQ(KeyActionFor(GRID_KEY_UP), KEY_ACTION_UP);
    EXPECT_EQ(KeyActionFor(GRID_KEY_DOWN), KEY_ACTION_DOWN);
    EXPECT_EQ(KeyActionFor(GRID_KEY_PAGE_DOWN), KEY_ACTION_PAGE_DOWN);
    EXPECT_EQ(KeyActionFor(GRID_KEY_PAGE_UP), KEY_ACTION_PAGE_UP);
    EXPECT_EQ(KeyActionFor(GRID_KEY_BACK_TAB), KEY_ACTION_BACK_TAB);
    EXPECT_EQ(KeyActionFor(GRID_KEY_FIRST), KEY_ACTION_FIRST);
    EXPECT_EQ(KeyActionFor(GRID_KEY_LAST), KEY_ACTION_LAST);
    // The edit key has no movement of its own and gives the same answer as the unknown code 0.
    EXPECT_EQ(KeyActionFor(GRID_KEY_EDIT), KEY_ACTION_NONE);
    EXPECT_EQ(KeyActionFor(0), KEY_ACTION_NONE);
}

TEST(FieldRules, TabGoesRoundTheRowAndBackToTheReconcileMark)
{
    // Each neighbouring pair is one step, so seven entries make six moves; the first field is
    // repeated at the end to close the ring. The loop bound 7 must follow the length of this
    // array.
    const int order[] = {RECONCILE_FLD, DATE_FLD, NUM_FLD, DESCRIPTION_FLD, PAYMENT_FLD, DEPOSIT_FLD, RECONCILE_FLD};
    for (int i = 0; i + 1 < 7; ++i) {
        FieldMove move = MoveFromField(order[i], KEY_ACTION_TAB, 12.5);
        EXPECT_EQ(move.focusField, order[i + 1]) << "from " << order[i];
        // Leaving the date reports its own row action, although the focus moves on as from the
        // other fields.
        EXPECT_EQ(move.rowAction, order[i] == DATE_FLD ? ROW_DATE_ACCEPTED : ROW_NEXT_FIELD) << order[i];
    }
}

TEST(FieldRules, EnterLeavesTheRowFromDepositAndFromANonzeroPayment)
{
    // The amount decides only at the payment: 12.5 there finishes the row, while 0.0 moves on to
    // the deposit. The deposit finishes the row with 20.0 and with 0.0 alike.
    const struct {
        int field;
        double amount;
        int focusField;
        int rowAction;
    } cases[] = {
        {RECONCILE_FLD, 0.0, DATE_FLD, ROW_NEXT_FIELD},  {DATE_FLD, 0.0, NUM_FLD, ROW_DATE_ACCEPTED},
        {NUM_FLD, 0.0, DESCRIPTION_FLD, ROW_NEXT_FIELD}, {DESCRIPTION_FLD, 0.0, PAYMENT_FLD, ROW_NEXT_FIELD},
        {PAYMENT_FLD, 12.5, DATE_FLD, ROW_DOWN},         {PAYMENT_FLD, 0.0, DEPOSIT_FLD, ROW_NEXT_FIELD},
        {DEPOSIT_FLD, 20.0, DATE_FLD, ROW_DOWN},         {DEPOSIT_FLD, 0.0, DATE_FLD, ROW_DOWN},
    };
    for (const auto& c : cases) {
        FieldMove move = MoveFromField(c.field, KEY_ACTION_ENTER, c.amount);
        EXPECT_EQ(move.focusField, c.focusField) << c.field << " " << c.amount;
        EXPECT_EQ(move.rowAction, c.rowAction) << c.field << " " << c.amount;
    }
}

TEST(FieldRules, ShiftTabGoesBackAlongTheRowAndStaysInTheReconcileMark)
{
    const int order[] = {DEPOSIT_FLD, PAYMENT_FLD, DESCRIPTION_FLD, NUM_FLD, DATE_FLD, RECONCILE_FLD};
    for (size_t i = 0; i + 1 < sizeof order / sizeof order[0]; ++i) {
        FieldMove move = MoveFromField(order[i], KEY_ACTION_BACK_TAB, 12.5);
        EXPECT_EQ(move.focusField, order[i + 1]) << "from " << order[i];
        EXPECT_EQ(move.rowAction, order[i] == DATE_FLD ? ROW_DATE_ACCEPTED : ROW_NEXT_FIELD) << order[i];
    }
    // The reconcile mark is the first field, so going back from it keeps the focus and asks
    // nothing of the row.
    FieldMove first = MoveFromField(RECONCILE_FLD, KEY_ACTION_BACK_TAB, 0.0);
    EXPECT_EQ(first.focusField, RECONCILE_FLD);
    EXPECT_EQ(first.rowAction, ROW_NOTHING);
}

TEST(FieldRules, RowKeysKeepTheFieldInEveryEditableColumn)
{
    const struct {
        int keyAction;
        int rowAction;
    } keys[] = {
        {KEY_ACTION_UP, ROW_UP},
        {KEY_ACTION_DOWN, ROW_DOWN},
        {KEY_ACTION_PAGE_DOWN, ROW_PAGE_DOWN},
        {KEY_ACTION_PAGE_UP, ROW_PAGE_UP},
        {KEY_ACTION_FIRST, ROW_FIRST},
        {KEY_ACTION_LAST, ROW_LAST},
    };
    // Counting through the fields relies on their constants being consecutive from RECONCILE_FLD
    // to DEPOSIT_FLD.
    for (int field = RECONCILE_FLD; field <= DEPOSIT_FLD; ++field) {
        for (const auto& k : keys) {
            FieldMove move = MoveFromField(field, k.keyAction, 5.0);
            EXPECT_EQ(move.focusField, field);
            EXPECT_EQ(move.rowAction, k.rowAction) << field << " " << k.keyAction;
        }
        EXPECT_EQ(MoveFromField(field, KEY_ACTION_NONE, 5.0).rowAction, ROW_NOTHING) << "a cut or paste";
    }
    EXPECT_EQ(MoveFromField(BALANCE_FLD, KEY_ACTION_TAB, 0.0).rowAction, ROW_NOTHING);
    EXPECT_EQ(MoveFromField(BALANCE_FLD, KEY_ACTION_DOWN, 0.0).rowAction, ROW_NOTHING);
}

TEST(FieldRules, OnlyTheLetterRIsAReconcileMark)
{
    EXPECT_TRUE(IsAcceptedReconcileMark(""));
    EXPECT_TRUE(IsAcceptedReconcileMark("R"));
    EXPECT_FALSE(IsAcceptedReconcileMark("r")) << "the cell capitalises what is typed";
    EXPECT_FALSE(IsAcceptedReconcileMark("X"));
    EXPECT_FALSE(IsAcceptedReconcileMark("1"));
    EXPECT_FALSE(IsAcceptedReconcileMark(" "));
}

TEST(FieldRules, TheRegisterAmountRule)
{
    // Commas and blanks are dropped before the number is judged, so "1234,50" becomes 123450 and
    // not 1234.50. An error comes from another dropped character, from 1000000, or from a third
    // decimal, as when "1,000.7 51" closes up to 1000.751. The cleaned text is left in the buffer
    // even then.
    const struct {
        const char* typed;
        int error;
        const char* cleaned;
        double value;
    } cases[] = {
        {"1,234.50", 0, "1234.50", 1234.5},
        {"12 34", 0, "1234", 1234.0},
        {"1234,50", 0, "123450", 123450.0},
        {"999999.99", 0, "999999.99", 999999.99},
        {"999,999.99", 0, "999999.99", 999999.99},
        {"1000000", 1, "1000000", 1000000.0},
        {"-5", 1, "5", 5.0},
        {"12a", 1, "12", 12.0},
        {"", 0, "", 0.0},
        {"  ", 0, "", 0.0},
        {"0", 0, "0", 0.0},
        {".5", 0, ".5", 0.5},
        {"10.004", 1, "10.004", 10.004},
        {"1,000.7 51", 1, "1000.751", 1000.751},
        {"0.1 2", 0, "0.12", 0.12},
    };
    for (const auto& c : cases) {
        // The rule rewrites its argument in place, so the literal has to be copied into a writable
        // buffer first.
        char text[90];
        strcpy(text, c.typed);
        EXPECT_EQ(ApplyRegisterAmountRule(text), c.error) << c.typed;
        EXPECT_STREQ(text, c.cleaned) << c.typed;
        // This reads the text as the rule left it, so it must come after the call above.
        EXPECT_DOUBLE_EQ(LeadingAmountValue(text), c.value) << c.typed;
    }
}

TEST(FieldRules, TheFieldCheckReadsOnlyTheFirstNineCharacters)
{
    // The ninth character is the second decimal, so the rest is ignored; in the next case the
    // first nine characters are all zeros.
    EXPECT_DOUBLE_EQ(LeadingAmountValue("123456.7891"), 123456.78);
    EXPECT_DOUBLE_EQ(LeadingAmountValue("0000000001234"), 0.0);
}

TEST(FieldRules, CheckNumbersReadAsTheStandardLibraryReadsThem)
{
    EXPECT_EQ(CheckNumberValue("12a4"), 12);
    EXPECT_EQ(CheckNumberValue("1234"), 1234);
    EXPECT_EQ(CheckNumberValue(" 42"), 42);
    EXPECT_EQ(CheckNumberValue("+7"), 7);
    EXPECT_EQ(CheckNumberValue("abc"), 0);
    EXPECT_EQ(CheckNumberValue(""), 0);
    // A negative number wraps round: 65536 - 5 = 65531.
    EXPECT_EQ(CheckNumberValue("-5"), 65531) << "modulo 65536";
}

TEST(FieldRules, APaymentOrADepositNeverBoth)
{
    // With 10.0 and 20.0 both present, the side just left wins and the other is emptied; leaving
    // any other field, here the description, keeps the deposit. An emptied value of -1 means no
    // field needs clearing. When both are zero a field is still named.
    const struct {
        double payment;
        double deposit;
        int fieldLeft;
        double keptPayment;
        double keptDeposit;
        int emptied;
    } cases[] = {
        {12.5, 0.0, DEPOSIT_FLD, 12.5, 0.0, -1},
        {0.0, 20.0, PAYMENT_FLD, 0.0, 20.0, -1},
        {10.0, 20.0, DEPOSIT_FLD, 0.0, 20.0, PAYMENT_FLD},
        {10.0, 20.0, PAYMENT_FLD, 10.0, 0.0, DEPOSIT_FLD},
        {10.0, 20.0, DESCRIPTION_FLD, 0.0, 20.0, PAYMENT_FLD},
        {0.0, 0.0, PAYMENT_FLD, 0.0, 0.0, DEPOSIT_FLD},
        {0.0, 0.0, DATE_FLD, 0.0, 0.0, PAYMENT_FLD},
    };
    for (const auto& c : cases) {
        AmountSides sides = DecideAmountSides(c.payment, c.deposit, c.fieldLeft);
        EXPECT_DOUBLE_EQ(sides.payment, c.keptPayment) << c.payment << " " << c.deposit << " " << c.fieldLeft;
        EXPECT_DOUBLE_EQ(sides.deposit, c.keptDeposit) << c.payment << " " << c.deposit << " " << c.fieldLeft;
        EXPECT_EQ(sides.emptiedField, c.emptied) << c.payment << " " << c.deposit << " " << c.fieldLeft;
    }
}

} // namespace
