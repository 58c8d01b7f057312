// Account file contents written out byte by byte at the offsets of the file format, so
// tests compare what the program reads and writes against bytes it did not produce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline void PutBytes(Bytes& image, size_t offset, std::initializer_list<unsigned char> bytes)
{
    if (image.size() < offset + bytes.size())
        image.resize(offset + bytes.size());
    size_t at = offset;
    for (unsigned char b : bytes)
        image[at++] = b;
}

// Copies `size` characters of `text`, embedded NULs included.
inline void PutText(Bytes& image, size_t offset, const char* text, size_t size)
{
    if (image.size() < offset + size)
        image.resize(offset + size);
    std::memcpy(image.data() + offset, text, size);
}

// A header as Create New Account makes it: "Household", statement balance 1234.50 on
// 31 January 2024, reserved bytes zero.
inline Bytes NewAccountHeader()
{
    Bytes h(128, 0);
    PutBytes(h, 0, {0xFE, 0x00});
    PutText(h, 2, "Household", 10);
    PutBytes(h, 91, {0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x93, 0x40});   // 1234.5
    PutText(h, 99, "20240131", 9);
    PutBytes(h, 108, {0xE8, 0x07});                                     // 2024
    PutBytes(h, 110, {0x1F, 0x00});                                     // day 31
    return h;
}

// The reconciled opening-balance deposit of 1234.50 on 31 January 2024.
inline Bytes OpeningBalanceRecord()
{
    Bytes r(128, 0);
    PutText(r, 0, "R", 2);
    PutText(r, 2, "20240131", 9);
    PutBytes(r, 11, {0xE8, 0x07});
    PutBytes(r, 13, {0x1F, 0x00});
    PutText(r, 22, "OPENING BALANCE", 16);
    PutBytes(r, 120, {0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x93, 0x40});  // deposit 1234.5
    return r;
}

// A header as a long-used file has it: text leftovers after the name's NUL and reserved
// bytes that are not zero.
inline Bytes WornHeader()
{
    Bytes h = NewAccountHeader();
    PutText(h, 2, "Home\0hold\0\x7F\x01", 13);
    PutBytes(h, 112, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0xA0});
    return h;
}

// Check 101 of 12.50 on 5 February 2024 whose description was once longer.
inline Bytes CheckRecord()
{
    Bytes r(128, 0);
    PutText(r, 2, "20240205", 9);
    PutBytes(r, 11, {0xE8, 0x07});
    PutBytes(r, 13, {0x24, 0x00});                                      // day 36
    PutText(r, 15, "101", 4);
    PutBytes(r, 20, {0x65, 0x00});                                      // 101
    PutText(r, 22, "Grocer\0ies and household goods", 31);
    PutBytes(r, 112, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x40});  // payment 12.5
    return r;
}

// Number "12A" (value 12), a payment of 0.10 on 10 February 2024, leftovers after
// the date and number texts.
inline Bytes RentRecord()
{
    Bytes r(128, 0);
    PutText(r, 2, "20240210", 9);
    PutBytes(r, 11, {0xE8, 0x07});
    PutBytes(r, 13, {0x29, 0x00});                                      // day 41
    PutText(r, 15, "12A\0Z", 5);
    PutBytes(r, 20, {0x0C, 0x00});                                      // 12
    PutText(r, 22, "Rent", 5);
    PutBytes(r, 112, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F});  // payment 0.1
    return r;
}

inline Bytes Concatenate(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A worn header and three transactions in register order.
inline Bytes ThreeTransactionFile()
{
    return Concatenate({WornHeader(), OpeningBalanceRecord(), CheckRecord(), RentRecord()});
}

// ---- Whole account files, as the tests that open them in the program write them ----

// One transaction of an account file; the date as yyyymmdd, or empty for none.
struct TransactionImage {
    std::string dateKey;
    std::string number;
    std::string description;
    double payment = 0.0;
    double deposit = 0.0;
    bool reconciled = false;
};

// A text field of `width` bytes: the text, cut to leave room for its NUL, then zeros.
inline void PutField(Bytes& image, size_t offset, size_t width, const std::string& text)
{
    PutText(image, offset, text.c_str(), text.size() < width ? text.size() : width - 1);
}

inline void PutWord(Bytes& image, size_t offset, unsigned value)
{
    PutBytes(image, offset,
             {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF)});
}

// Little-endian IEEE 754 binary64, as the file stores amounts.
inline void PutDouble(Bytes& image, size_t offset, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        PutBytes(image, offset + i, {static_cast<unsigned char>((bits >> (8 * i)) & 0xFF)});
}

// The year at `offset` and the day of the year after it, of a key yyyymmdd.
inline void PutDateParts(Bytes& image, size_t offset, const std::string& dateKey)
{
    static const int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int key = std::atoi(dateKey.c_str());
    int year = key / 10000;
    int month = key / 100 % 100;
    int day = key % 100;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    PutWord(image, offset, static_cast<unsigned>(year));
    PutWord(image, offset + 2, static_cast<unsigned>(daysBefore[month - 1] + day + (leap && month > 2 ? 1 : 0)));
}

// A 128-byte record: "R" at 0, date key at 2 with its year at 11 and day of the year at
// 13, number text at 15 and its value at 20, description at 22, payment at 112, deposit
// at 120.
inline Bytes TransactionRecordImage(const TransactionImage& t)
{
    Bytes r(128, 0);
    if (t.reconciled)
        r[0] = 'R';
    if (!t.dateKey.empty()) {
        PutField(r, 2, 9, t.dateKey);
        PutDateParts(r, 11, t.dateKey);
    }
    PutField(r, 15, 5, t.number);
    PutWord(r, 20, static_cast<unsigned>(std::atoi(t.number.c_str())));
    PutField(r, 22, 90, t.description);
    PutDouble(r, 112, t.payment);
    PutDouble(r, 120, t.deposit);
    return r;
}

// The 128-byte header: marker 0xFE, account name at 2, statement balance at 91, statement
// date key at 99 with its year at 108 and day of the year at 110 (none when empty).
inline Bytes AccountHeaderImage(const std::string& name, double statementBalance = 0.0,
                                const std::string& statementDateKey = std::string())
{
    Bytes h(128, 0);
    h[0] = 0xFE;
    PutField(h, 2, 89, name);
    PutDouble(h, 91, statementBalance);
    if (!statementDateKey.empty()) {
        PutField(h, 99, 9, statementDateKey);
        PutDateParts(h, 108, statementDateKey);
    }
    return h;
}

inline Bytes AccountFileImage(const Bytes& header, const std::vector<TransactionImage>& transactions)
{
    Bytes file = header;
    for (const TransactionImage& t : transactions) {
        Bytes record = TransactionRecordImage(t);
        file.insert(file.end(), record.begin(), record.end());
    }
    return file;
}
