/*
 * Builds a finished statement line from the raw values of one transaction. The identity comes
 * last, because SetLineIdentity is given no date or amount but those already in the line.
 */
#include "import/StatementLines.h"

#include "import/ImportIdentities.h"
#include "import/ImportText.h"

StatementLine MakeStatementLine(const ImportDate& date, int64_t cents, const std::string& checkNumber,
                                const std::string& payee, const std::string& memo, const std::string& bankId,
                                const TextConverter& converter, TextEncoding encoding, int lineNumber)
{
    StatementLine line;
    WriteDateKey(date, line.m_DateKey);
    line.m_Year = static_cast<uint16_t>(date.m_Year);
    line.m_DayOfYear = static_cast<uint16_t>(DayOfYear(date));
    line.m_AmountCents = cents;
    line.m_CheckNumber = NormalizedCheckNumber(checkNumber);
    line.m_Payee = ToSystemText(converter, encoding, payee, IMPORT_TEXT_MAX);
    line.m_Memo = ToSystemText(converter, encoding, memo, IMPORT_TEXT_MAX);
    line.m_Description =
        CutSystemText(converter, line.m_Payee.empty() ? line.m_Memo : line.m_Payee, IMPORT_DESCRIPTION_MAX);
    line.m_BankId = CleanImportText(bankId);
    line.m_LineNumber = lineNumber;
    // The test is on the cleaned id, so one that cleans to nothing counts as none. The fallback
    // gets the payee and memo as the file has them, uncut.
    if (!line.m_BankId.empty())
        SetBankIdIdentity(line, line.m_BankId);
    else
        SetLineIdentity(line, payee, memo);
    return line;
}
