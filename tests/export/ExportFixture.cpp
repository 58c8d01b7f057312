/*
 * Builds the accounts that export tests and tools share. AddTransaction fills one record at the
 * end of a list and SetAccountName starts a header afresh; BuildAwkwardAccount combines them into
 * a small account of difficult cases, and BuildLargerAccount extends that one with generated
 * transactions. Nothing is random, so expected results can be written down.
 */
#include "ExportFixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char g_FixtureExportTime[] = "20240115093000";

namespace {

// For 1 March 2024 this is 59 + 1, plus 1 for the leap day, so 61. A month outside 1 to 12 would
// index past the table and gives 0.
int DayOfYear(int year, int month, int day)
{
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (month < 1 || month > 12)
        return 0;   // the key of a damaged record
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return before[month - 1] + day + (leap && month > 2 ? 1 : 0);
}

} // namespace

TransactionRecord& AddTransaction(TransactionList& list, bool reconciled, const char* dateKey, const char* number,
                                  const char* description, double payment, double deposit)
{
    TransactionRecord& r = *list.Append()->record;
    if (reconciled)
        r.reconciled[0] = 'R';
    if (dateKey[0] != '\0') {
        std::snprintf(r.dateKey, sizeof r.dateKey, "%s", dateKey);
        // The key is split as a number: 20240301 gives year 2024, month 3 and day 1.
        int key = std::atoi(dateKey);
        r.year = static_cast<uint16_t>(key / 10000);
        r.dayOfYear = static_cast<uint16_t>(DayOfYear(key / 10000, key / 100 % 100, key % 100));
    }
    std::snprintf(r.numberText, sizeof r.numberText, "%s", number);
    r.number = static_cast<uint16_t>(std::atoi(number));
    std::snprintf(r.description, sizeof r.description, "%s", description);
    r.payment = payment;
    r.deposit = deposit;
    return r;
}

void SetAccountName(ACCOUNTDATA& header, const char* name)
{
    // Clears whatever an earlier use left, so statement fields must be set after this call.
    header = ACCOUNTDATA{};
    header.marker = ACCOUNT_MARKER;
    std::snprintf(header.accountName, sizeof header.accountName, "%s", name);
}

void BuildAwkwardAccount(ACCOUNTDATA& header, TransactionList& list)
{
    SetAccountName(header, "Caf\xE9 & Co <Joint> Checking");
    header.statementBalance = -250.0;
    std::memcpy(header.statementDateKey, "20231231", 9);
    AddTransaction(list, false, "", "", "Undated note", 5.0, 0.0);
    AddTransaction(list, true, "20231231", "", "OPENING BALANCE", 250.0, 0.0);
    AddTransaction(list, true, "20240102", "101", "Rent, January", 1200.0, 0.0);
    AddTransaction(list, false, "20240105", "", "Say \"hi\" to Caf\xE9", 0.0, 1500.0);
    AddTransaction(list, false, "20240105", "", "-Refund", 0.0, 0.1);
    AddTransaction(list, false, "20240110", "102", "Voided", 0.0, 0.0);
    AddTransaction(list, false, "20240110", "", "=SUM(A1)", 0.3, 0.0);
    // The literal is split because a hex escape takes in all hex digits that follow, and the 3
    // would become part of it.
    AddTransaction(list, false, "20240112", "",
                   "Tea \xA3"
                   "3 & <biscuits> at the corner shop",
                   3.0, 0.0);
    AddTransaction(list, false, "20240112", "", "Coffee", 2.5, 0.0);
    AddTransaction(list, false, "20240112", "", "Coffee", 2.5, 0.0);
    list.Append();
}

void BuildLargerAccount(ACCOUNTDATA& header, TransactionList& list, int count)
{
    BuildAwkwardAccount(header, list);
    // The blank transaction must stay the last one, so it is taken off here and appended again
    // after the generated ones.
    list.Remove(list.m_Tail);
    for (int i = 0; i < count; ++i) {
        // Four transactions share a day and a month has 28 days: i = 200 gives day 50, which is
        // 20240323. After 308 days the dates start again in February.
        int day = i / 4;
        char key[9];
        std::snprintf(key, sizeof key, "2024%02d%02d", 2 + day / 28 % 11, 1 + day % 28);
        char number[5] = "";
        // Numbers go on after the 102 used above and stay at or below 9102, so four digits and the
        // NUL fit.
        if (i % 4 == 0)
            std::snprintf(number, sizeof number, "%d", 103 + i / 4 % 9000);
        char description[40];
        std::snprintf(description, sizeof description, "Item %d, \"batch\" %c", i, "ABC"[i % 3]);
        // Steps through 1 to 100000 cents without a repeat in the first 100000 items; i = 1 gives
        // 7920, or 79.20.
        double cents = (i * 7919 % 100000) + 1;
        if (i % 5 == 0)
            AddTransaction(list, i < count / 2, key, number, description, 0.0, cents / 100.0);
        else
            AddTransaction(list, i < count / 2, key, number, description, cents / 100.0, 0.0);
    }
    list.Append();
}
