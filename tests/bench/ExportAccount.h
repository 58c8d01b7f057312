// A large account for the export benchmarks: three transactions a day, two numbered
// checks and a deposit or card payment, descriptions of ordinary length with now and then
// a comma, a quotation mark or an accented letter, the older nine tenths reconciled.
#pragma once

#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <cstdio>
#include <cstring>

inline void BuildExportAccount(ACCOUNTDATA& header, TransactionList& list, int count)
{
    header = ACCOUNTDATA{};
    header.marker = ACCOUNT_MARKER;
    std::snprintf(header.accountName, sizeof header.accountName, "Household checking");
    static const char* const payees[] = {
        "Grocery store",          "Rent, main street", "Electric \"City Power\"", "Caf\xE9 du coin",   "Gas station 42",
        "Insurance premium, car", "Pharmacy",          "Transfer from savings",   "Hardware & garden", "Salary",
    };
    for (int i = 0; i < count; ++i) {
        TransactionRecord& r = *list.Append()->record;
        int day = i / 3;
        int year = 1990 + day / 336;
        int month = 1 + day % 336 / 28;
        int dayOfMonth = 1 + day % 28;
        std::snprintf(r.dateKey, sizeof r.dateKey, "%04d%02d%02d", year % 10000, month, dayOfMonth);
        r.year = static_cast<uint16_t>(year);
        r.dayOfYear = static_cast<uint16_t>((month - 1) * 30 + dayOfMonth);
        if (i % 3 != 2) {
            r.number = static_cast<uint16_t>(1000 + i % 9000);
            std::snprintf(r.numberText, sizeof r.numberText, "%u", static_cast<unsigned>(r.number));
        }
        if (i < count / 10 * 9)
            r.reconciled[0] = 'R';
        std::snprintf(r.description, sizeof r.description, "%s %d", payees[i % 10], i % 997);
        if (i % 10 == 7 || i % 10 == 9)
            r.deposit = 100.0 + (i % 89) * 12.25;
        else
            r.payment = 1.0 + (i % 97) * 3.37;
    }
}
