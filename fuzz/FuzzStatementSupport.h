// What the statement fuzz targets share: a Windows-1252 system code page, the checks every
// read statement must pass, and a run of matching and applying against a small register.
#pragma once

#include "import/ImportMatching.h"
#include "import/StatementFile.h"
#include "text/TextConverter.h"

#include <cstdlib>
#include <cstring>

inline void CheckStatement(const Statement& statement, bool read, const ImportError& error)
{
    if (!read) {
        if (error.m_Text.empty() || !statement.m_Lines.empty())
            std::abort();
        return;
    }
    if (statement.m_Lines.size() > IMPORT_MAX_LINES)
        std::abort();
    for (const StatementLine& line : statement.m_Lines) {
        if (std::strlen(line.m_DateKey) != 8 || line.m_Year < 1900 || line.m_DayOfYear < 1 || line.m_DayOfYear > 366)
            std::abort();
        if (line.m_AmountCents > IMPORT_AMOUNT_MAX_CENTS || line.m_AmountCents < -IMPORT_AMOUNT_MAX_CENTS)
            std::abort();
        if (line.m_Description.size() > IMPORT_DESCRIPTION_MAX || line.m_Description.find('\0') != std::string::npos)
            std::abort();
        if (line.m_Payee.size() > IMPORT_TEXT_MAX || line.m_Memo.size() > IMPORT_TEXT_MAX)
            std::abort();
        if (line.m_Identity.m_Ordinal == 0 || line.m_LineNumber < 1)
            std::abort();
        if (statement.m_Format == STATEMENT_OFX && line.m_Account >= statement.m_Accounts.size())
            std::abort();
    }
}

// Proposes and applies the statement against three transactions; an applied import holds
// every added line and marks every matched transaction.
inline void MatchAndApply(const Statement& statement)
{
    TransactionList list;
    const char* dates[] = {"20240105", "20240110", ""};
    for (int i = 0; i < 3; ++i) {
        TransactionRecord& r = *list.Append()->record;
        std::strcpy(r.dateKey, dates[i]);
        r.year = i < 2 ? 2024 : 0;
        r.dayOfYear = static_cast<uint16_t>(i < 2 ? 5 + 5 * i : 0);
        r.payment = 12.5;
    }
    ImportIdentityStore store;
    ImportPlan plan = ProposeImport(statement, list, store);
    ImportOutcome outcome;
    if (!ApplyImport(statement, plan.m_Lines, list, store, outcome))
        std::abort();
    if (list.Count() != 3 + plan.m_Counts.m_Added || outcome.m_Marked != plan.m_Counts.m_Matched)
        std::abort();
    // Every line but the refused ones is remembered.
    int refused = 0;
    for (const StatementLine& line : statement.m_Lines)
        refused += line.m_SkipReason.empty() ? 0 : 1;
    ImportPlan again = ProposeImport(statement, list, store);
    if (again.m_Counts.m_AlreadyImported != static_cast<int>(statement.m_Lines.size()) - refused)
        std::abort();
}

// Reads the bytes as the given format whatever their content says.
inline void FuzzStatement(const uint8_t* data, size_t size, StatementFormat format)
{
    static const Windows1252Converter converter;
    int dateFormat = size > 0 ? data[size - 1] % 4 : 0;
    StatementText text;
    ImportError error;
    PrepareStatementText(data, size, text, error);
    text.m_Format = format;
    ImportOptions options;
    options.m_Converter = &converter;
    options.m_DateFormat = dateFormat;
    Statement statement;
    bool read = ReadStatement(text, options, statement, error);
    CheckStatement(statement, read, error);
    if (!read)
        return;
    // A file of several statements is imported one of them at a time.
    if (statement.m_Accounts.size() > 1) {
        size_t chosen = size > 1 ? data[size - 2] % statement.m_Accounts.size() : 0;
        size_t lines = statement.m_Accounts[chosen].m_LineCount;
        KeepStatement(statement, chosen);
        if (statement.m_Lines.size() != lines || statement.m_Accounts.size() != 1)
            std::abort();
        CheckStatement(statement, true, error);
    }
    MatchAndApply(statement);
}
