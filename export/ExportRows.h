// What the three export formats share: the walk that picks the transactions to write and
// turns their amounts into whole cents, and a buffered writer with the small pieces every
// format writes.
#pragma once

#include "transactions/AccountRecords.h"
#include "transactions/Amount.h"
#include "transactions/TransactionList.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

struct ExportRow {
    const TransactionRecord* m_Record = nullptr;
    const char* m_DateKey = nullptr;    // eight digits of a valid date
    int64_t m_Payment = 0;              // cents
    int64_t m_Deposit = 0;              // cents
    int64_t m_Amount = 0;               // deposit minus payment, cents
    int64_t m_Balance = 0;              // running balance over the rows written, cents
    size_t m_NumberLength = 0;
    size_t m_DescriptionLength = 0;
};

// Walks the list in order and yields every transaction with a valid date. The running
// balance starts from 0 at the first row, as the All view's does, and leaves out the
// amounts of the transactions left out, so that each file adds up on its own.
class ExportWalk {
public:
    explicit ExportWalk(const TransactionList& list) : m_Node(list.m_Head) {}

    // Fills `row` with the next transaction to write; false after the last one.
    bool Next(ExportRow& row);

    int Exported() const { return m_Exported; }
    // Transactions passed over for want of a valid date; one with nothing in it at all,
    // such as the register's blank last transaction, does not count.
    int LeftOut() const { return m_LeftOut; }
    int64_t Balance() const { return m_Balance; }

private:
    const TransactionNode* m_Node;
    int m_Exported = 0;
    int m_LeftOut = 0;
    int64_t m_Balance = 0;
};

// Writes the bytes of a file straight into a string that it lengthens a piece at a time,
// which keeps the many one-character writes cheap. The string holds exactly what was
// written once Flush has been called (the destructor calls it too).
class ExportWriter {
public:
    explicit ExportWriter(std::string& out) : m_Out(out), m_Length(out.size()) { Grow(0); }
    ~ExportWriter() { Flush(); }
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    void Put(char c)
    {
        if (m_Length == m_Out.size())
            Grow(1);
        m_Out[m_Length++] = c;
    }

    void Put(const char* text, size_t length)
    {
        if (length > m_Out.size() - m_Length)
            Grow(length);
        std::memcpy(&m_Out[m_Length], text, length);
        m_Length += length;
    }

    void Put(const std::string& text) { Put(text.data(), text.size()); }

    template <size_t N> void Put(const char (&literal)[N]) { Put(literal, N - 1); }

    // Cents as [-]digits.dd, with a full stop and no grouping.
    void PutCents(int64_t cents);
    // A plain decimal integer.
    void PutInteger(int64_t value);

    // Bytes written so far.
    size_t Size() const { return m_Length; }

    // Writes over bytes already written, from offset `at`.
    void PutAt(size_t at, const char* text, size_t length)
    {
        if (at <= m_Length && length <= m_Length - at)
            std::memcpy(&m_Out[at], text, length);
    }

    // Drops what was written from offset `length` on.
    void Truncate(size_t length)
    {
        if (length < m_Length)
            m_Length = length;
    }

    // Cuts the string to what was written.
    void Flush() { m_Out.resize(m_Length); }

private:
    // Room for at least `needed` more bytes, in pieces small enough to stay in the cache.
    void Grow(size_t needed) { m_Out.resize(m_Length + needed + ms_Piece); }

    static constexpr size_t ms_Piece = 16384;
    std::string& m_Out;
    size_t m_Length;
};

// Length of a text field of `size` bytes: up to its NUL, or all of it when there is none.
size_t FieldLength(const char* field, size_t size);

// True when every byte is below 0x80. Every Windows code page holds ASCII as it is, so
// such a text needs no converter.
inline bool IsAscii(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// True when the key is eight digits of a real date.
bool IsValidDateKey(const char* key, size_t size);
