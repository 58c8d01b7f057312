/*
 * Turns imported lines into identities, remembers those already taken in, and converts that memory
 * to and from the bytes of the identity file. The Set functions fill a line's identity;
 * AssignIdentities must then number equal ones before the store is asked, because its lookup keys
 * include the ordinal. The store keeps entries in order of arrival for encoding and a set of key
 * strings for lookup, and Add changes both together. Encoding and decoding visit the fields in the
 * same order through Writer and Reader, so a change to one side needs the same change to the
 * other.
 */
#include "import/ImportIdentities.h"

#include "import/ImportText.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace {

const unsigned char g_Marker[4] = {'T', 'L', 'I', 'M'};
constexpr size_t OWNER_NAME_MAX = 88;
// Four single bytes, two counts of 2 bytes and seven columns of 2 bytes: 4 + 4 + 14 = 22. It must
// change along with WriteMapping and ReadMapping.
constexpr size_t MAPPING_SIZE = 22;
constexpr uint16_t NO_COLUMN = 0xFFFF;

// The identity as one string, for the set and for counting ordinals.
std::string KeyOf(const ImportIdentity& identity, bool withOrdinal)
{
    // The fields before the text have a fixed size for each kind, so different identities cannot
    // run together into the same key. The integers go in as they lie in memory, which is enough
    // because keys are never written to the file.
    std::string key;
    key += static_cast<char>(identity.m_Kind);
    if (withOrdinal)
        key.append(reinterpret_cast<const char*>(&identity.m_Ordinal), sizeof identity.m_Ordinal);
    // Only this kind is told apart by date and amount; for the others the text alone decides, so a
    // bank id still matches when the line's date has changed.
    if (identity.m_Kind == IDENTITY_LINE) {
        key.append(identity.m_DateKey, 8);
        key.append(reinterpret_cast<const char*>(&identity.m_AmountCents), sizeof identity.m_AmountCents);
    }
    key += identity.m_Text;
    return key;
}

// Texts that agree in their first 512 bytes become equal here, and then only the ordinal tells
// them apart. The decoder refuses longer texts, so what is stored has to pass through this cut.
std::string Limited(const std::string& text)
{
    return text.size() > IDENTITY_TEXT_MAX ? text.substr(0, IDENTITY_TEXT_MAX) : text;
}

class Writer {
public:
    void Bytes(const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        m_Bytes.insert(m_Bytes.end(), p, p + size);
    }
    void U8(unsigned value) { m_Bytes.push_back(static_cast<unsigned char>(value)); }
    void U16(unsigned value)
    {
        // Low byte first: 0x0102 is written as 02 01. U32 and U64 build on this, so the file does
        // not depend on the machine's byte order.
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void U32(uint32_t value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void U64(uint64_t value)
    {
        U32(static_cast<uint32_t>(value));
        U32(static_cast<uint32_t>(value >> 32));
    }
    std::vector<unsigned char> m_Bytes;
};

// Reads never pass the end: a read that would sets the failure and gives zeros.
class Reader {
public:
    Reader(const unsigned char* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}
    bool Take(void* destination, size_t size)
    {
        // The position never exceeds the size, so the subtraction cannot wrap. A failure stays
        // set, which lets callers make several reads and check Failed once afterwards.
        if (m_Failed || m_Size - m_Position < size) {
            m_Failed = true;
            std::memset(destination, 0, size);
            return false;
        }
        std::memcpy(destination, m_Bytes + m_Position, size);
        m_Position += size;
        return true;
    }
    unsigned U8()
    {
        unsigned char b = 0;
        Take(&b, 1);
        return b;
    }
    unsigned U16()
    {
        // The low part is read in a statement of its own because C++ does not fix which operand of
        // | is evaluated first; the wider reads do the same.
        unsigned low = U8();
        return low | (U8() << 8);
    }
    uint32_t U32()
    {
        uint32_t low = U16();
        return low | (static_cast<uint32_t>(U16()) << 16);
    }
    uint64_t U64()
    {
        uint64_t low = U32();
        return low | (static_cast<uint64_t>(U32()) << 32);
    }
    size_t Remaining() const { return m_Size - m_Position; }
    bool Failed() const { return m_Failed; }

private:
    const unsigned char* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Failed = false;
};

size_t BoundedLength(const char* text, size_t max)
{
    // Counts up to a NUL or to max, so a character array filled to its last byte, with no NUL, is
    // not read past its end.
    size_t n = 0;
    while (n < max && text[n] != '\0')
        ++n;
    return n;
}

bool IsDateKey(const char* key)
{
    // Checks for digits only, not for a real calendar date: 20241399 passes.
    for (int i = 0; i < 8; ++i) {
        if (key[i] < '0' || key[i] > '9')
            return false;
    }
    return true;
}

void WriteColumn(Writer& w, int column)
{
    w.U16(column < 0 ? NO_COLUMN : static_cast<unsigned>(column));
}

int ReadColumn(Reader& r)
{
    unsigned value = r.U16();
    return value == NO_COLUMN ? -1 : static_cast<int>(value);
}

void WriteMapping(Writer& w, const CsvMapping& m)
{
    w.U8(static_cast<unsigned char>(m.m_Delimiter));
    w.U8(m.m_DecimalMark);
    w.U8(m.m_DateOrder);
    w.U8(m.m_HasHeader ? 1 : 0);
    w.U16(static_cast<unsigned>(m.m_SkipLines));
    w.U16(static_cast<unsigned>(m.m_ColumnCount));
    for (int column : {m.m_DateColumn, m.m_DescriptionColumn, m.m_AmountColumn, m.m_DebitColumn, m.m_CreditColumn,
                       m.m_NumberColumn, m.m_MemoColumn})
        WriteColumn(w, column);
}

bool ReadMapping(Reader& r, CsvMapping& m)
{
    m.m_Delimiter = static_cast<char>(r.U8());
    // These three stay plain numbers until their ranges are checked below, so no out-of-range
    // value is ever cast to an enum.
    unsigned mark = r.U8();
    unsigned order = r.U8();
    unsigned header = r.U8();
    m.m_SkipLines = static_cast<int>(r.U16());
    m.m_ColumnCount = static_cast<int>(r.U16());
    m.m_DateColumn = ReadColumn(r);
    m.m_DescriptionColumn = ReadColumn(r);
    m.m_AmountColumn = ReadColumn(r);
    m.m_DebitColumn = ReadColumn(r);
    m.m_CreditColumn = ReadColumn(r);
    m.m_NumberColumn = ReadColumn(r);
    m.m_MemoColumn = ReadColumn(r);
    if (r.Failed() || mark > 1 || order >= DATE_ORDER_COUNT || header > 1)
        return false;
    m.m_DecimalMark = static_cast<DecimalMark>(mark);
    m.m_DateOrder = static_cast<DateOrder>(order);
    m.m_HasHeader = header == 1;
    // Values that fit their fields may still make no usable mapping, and then the decoder reports
    // the whole file as damaged.
    return IsUsableCsvMapping(m);
}

} // namespace

void SetBankIdIdentity(StatementLine& line, const std::string& bankId)
{
    ImportIdentity& identity = line.m_Identity;
    identity = ImportIdentity();
    identity.m_Kind = IDENTITY_BANK_ID;
    identity.m_Text = Limited(CleanImportText(bankId));
}

void SetLineIdentity(StatementLine& line, const std::string& payee, const std::string& memo)
{
    ImportIdentity& identity = line.m_Identity;
    identity = ImportIdentity();
    identity.m_Kind = IDENTITY_LINE;
    // Date and amount are copied, so changing them on the line later does not reach the identity.
    std::memcpy(identity.m_DateKey, line.m_DateKey, sizeof identity.m_DateKey);
    identity.m_AmountCents = line.m_AmountCents;
    std::string text = CleanImportText(payee);
    std::string cleanMemo = CleanImportText(memo);
    // The separator keeps the parts distinct: payee "A" with memo "B" differs from payee "AB"
    // without a memo. An empty memo adds no separator.
    if (!cleanMemo.empty())
        text += "\x1F" + cleanMemo;
    identity.m_Text = Limited(text);
}

void SetRowIdentity(StatementLine& line, const std::vector<std::string>& pieces)
{
    // The copy must come before the reset below. A second call on the same line would put the row
    // identity here and lose the first one.
    line.m_FormerIdentity = line.m_Identity;
    line.m_HasFormerIdentity = true;
    ImportIdentity& identity = line.m_Identity;
    identity = ImportIdentity();
    identity.m_Kind = IDENTITY_ROW;
    std::string text;
    // Stops once the text is past the limit, since the rest would be cut off anyway. Empty cells
    // still get their separator, so the cells a, empty, b differ from a, b, empty.
    for (size_t i = 0; i < pieces.size() && text.size() <= IDENTITY_TEXT_MAX; ++i) {
        if (i > 0)
            text += '\x1F';
        text += Trim(pieces[i], " \t\r\n");
    }
    identity.m_Text = Limited(text);
}

void AssignIdentities(Statement& statement)
{
    std::unordered_map<std::string, uint32_t> seen;
    std::unordered_map<std::string, uint32_t> seenFormer;
    for (StatementLine& line : statement.m_Lines) {
        // A new key starts at 0 and is raised before use, so three equal lines get 1, 2 and 3. If
        // the store holds ordinals 1 and 2, only the third is new. The key leaves the ordinal out;
        // otherwise equal lines would not be counted together.
        line.m_Identity.m_Ordinal = ++seen[KeyOf(line.m_Identity, false)];
        if (line.m_HasFormerIdentity)
            line.m_FormerIdentity.m_Ordinal = ++seenFormer[KeyOf(line.m_FormerIdentity, false)];
    }
}

bool ImportIdentityStore::HoldsLine(const StatementLine& line) const
{
    return Contains(line.m_Identity) || (line.m_HasFormerIdentity && Contains(line.m_FormerIdentity));
}

bool ImportIdentityStore::Contains(const ImportIdentity& identity) const
{
    // The text is not cut here, so the identity must come with its ordinal assigned and its text
    // already limited, as the Set functions leave it.
    return m_Keys.count(KeyOf(identity, true)) != 0;
}

void ImportIdentityStore::Add(const ImportIdentity& identity)
{
    ImportIdentity kept = identity;
    kept.m_Text = Limited(kept.m_Text);
    // Neither the key nor the file carries date and amount for these kinds, so the entry does not
    // keep them either.
    if (kept.m_Kind != IDENTITY_LINE) {
        std::memset(kept.m_DateKey, 0, sizeof kept.m_DateKey);
        kept.m_AmountCents = 0;
    }
    // The insert reports whether the key was new; a duplicate leaves the list alone, so there is
    // one entry for each key.
    if (m_Keys.insert(KeyOf(kept, true)).second)
        m_Entries.push_back(kept);
}

void ImportIdentityStore::Clear()
{
    m_Entries.clear();
    m_Keys.clear();
    m_OwnerName.clear();
    std::memset(m_OwnerDateKey, 0, sizeof m_OwnerDateKey);
    m_HasCsvMapping = false;
    m_CsvMapping = CsvMapping();
}

void ImportIdentityStore::SetOwner(const ACCOUNTDATA& header)
{
    m_OwnerName.assign(header.accountName, BoundedLength(header.accountName, OWNER_NAME_MAX));
    // Zeroing first pads a short or empty key with NULs, which makes the comparison of 8 bytes in
    // BelongsTo exact.
    std::memset(m_OwnerDateKey, 0, sizeof m_OwnerDateKey);
    std::memcpy(m_OwnerDateKey, header.statementDateKey, BoundedLength(header.statementDateKey, 8));
}

bool ImportIdentityStore::BelongsTo(const ACCOUNTDATA& header) const
{
    // The header goes through SetOwner so that both sides are cut and padded in the same way
    // before they are compared.
    ImportIdentityStore owner;
    owner.SetOwner(header);
    return owner.m_OwnerName == m_OwnerName && std::memcmp(owner.m_OwnerDateKey, m_OwnerDateKey, 8) == 0;
}

std::vector<unsigned char> EncodeIdentityStore(const ImportIdentityStore& store)
{
    Writer w;
    w.Bytes(g_Marker, sizeof g_Marker);
    w.U16(IDENTITY_FILE_VERSION);
    // The owner name is a public member and may have been set to any length; the cut keeps it
    // within what the decoder accepts and the length byte can hold.
    std::string name = store.m_OwnerName.substr(0, OWNER_NAME_MAX);
    w.U8(static_cast<unsigned>(name.size()));
    w.Bytes(name.data(), name.size());
    w.Bytes(store.m_OwnerDateKey, 8);
    if (store.m_HasCsvMapping) {
        w.U8(MAPPING_SIZE);
        WriteMapping(w, store.m_CsvMapping);
    } else {
        w.U8(0);
    }
    w.U32(static_cast<uint32_t>(store.Count()));
    for (const ImportIdentity& identity : store.Entries()) {
        w.U8(identity.m_Kind);
        w.U32(identity.m_Ordinal);
        if (identity.m_Kind == IDENTITY_LINE) {
            w.Bytes(identity.m_DateKey, 8);
            w.U64(static_cast<uint64_t>(identity.m_AmountCents));
        }
        // Add has limited the text to 512 bytes, so its length fits in 16 bits.
        w.U16(static_cast<unsigned>(identity.m_Text.size()));
        w.Bytes(identity.m_Text.data(), identity.m_Text.size());
    }
    // The CRC is computed before U32 appends anything, so it covers every byte but its own four.
    w.U32(Crc32(w.m_Bytes.data(), w.m_Bytes.size()));
    return w.m_Bytes;
}

IdentityDecodeResult DecodeIdentityStore(const unsigned char* bytes, size_t size, ImportIdentityStore& store)
{
    // Cleared first, so each early return below leaves the caller an empty store.
    store.Clear();
    // Marker, version and CRC are where every version of the file keeps them, so a
    // damaged file is never taken for one of a later version.
    if (size < sizeof g_Marker + 2 + 4 || std::memcmp(bytes, g_Marker, sizeof g_Marker) != 0)
        return IDENTITIES_DAMAGED;
    // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 would
    // not fit a signed int.
    uint32_t stored =
        bytes[size - 4] | bytes[size - 3] << 8 | bytes[size - 2] << 16 | static_cast<uint32_t>(bytes[size - 1]) << 24;
    if (Crc32(bytes, size - 4) != stored)
        return IDENTITIES_DAMAGED;
    unsigned version = bytes[4] | bytes[5] << 8;
    if (version == 0)
        return IDENTITIES_DAMAGED;
    if (version > IDENTITY_FILE_VERSION)
        return IDENTITIES_NEWER_VERSION;
    // Leaves out the 6 bytes of marker and version and the 4 of the CRC; the size check above
    // keeps this from going below zero.
    Reader body(bytes + 6, size - 6 - 4);

    ImportIdentityStore decoded;
    size_t nameLength = body.U8();
    if (nameLength > OWNER_NAME_MAX)
        return IDENTITIES_DAMAGED;
    decoded.m_OwnerName.resize(nameLength);
    body.Take(&decoded.m_OwnerName[0], nameLength);
    body.Take(decoded.m_OwnerDateKey, 8);
    // Eight NULs stand for an account without a statement date; a mix of digits and NULs is
    // refused.
    bool emptyKey = true;
    for (int i = 0; i < 8; ++i)
        emptyKey = emptyKey && decoded.m_OwnerDateKey[i] == '\0';
    if (!emptyKey && !IsDateKey(decoded.m_OwnerDateKey))
        return IDENTITIES_DAMAGED;
    unsigned mappingSize = body.U8();
    if (mappingSize != 0 && mappingSize != MAPPING_SIZE)
        return IDENTITIES_DAMAGED;
    if (mappingSize == MAPPING_SIZE) {
        if (!ReadMapping(body, decoded.m_CsvMapping))
            return IDENTITIES_DAMAGED;
        decoded.m_HasCsvMapping = true;
    }
    // The count is checked against the bytes left before the loop trusts it: with 70 bytes left,
    // at most 10 entries can follow.
    uint32_t count = body.U32();
    // The smallest entry takes 7 bytes.
    if (body.Failed() || count > body.Remaining() / 7)
        return IDENTITIES_DAMAGED;
    for (uint32_t i = 0; i < count; ++i) {
        ImportIdentity identity;
        unsigned kind = body.U8();
        if (kind != IDENTITY_BANK_ID && kind != IDENTITY_LINE && kind != IDENTITY_ROW)
            return IDENTITIES_DAMAGED;
        identity.m_Kind = static_cast<ImportIdentityKind>(kind);
        identity.m_Ordinal = body.U32();
        if (identity.m_Kind == IDENTITY_LINE) {
            body.Take(identity.m_DateKey, 8);
            identity.m_AmountCents = static_cast<int64_t>(body.U64());
            if (!IsDateKey(identity.m_DateKey))
                return IDENTITIES_DAMAGED;
        }
        // The length is checked before the resize, so a wrong one cannot cause a read past the
        // body.
        size_t textLength = body.U16();
        if (body.Failed() || identity.m_Ordinal == 0 || textLength > IDENTITY_TEXT_MAX || textLength > body.Remaining())
            return IDENTITIES_DAMAGED;
        identity.m_Text.resize(textLength);
        if (textLength > 0)
            body.Take(&identity.m_Text[0], textLength);
        decoded.Add(identity);
    }
    // Bytes left over after the last entry also count as damage, even though the CRC matched.
    if (body.Failed() || body.Remaining() != 0)
        return IDENTITIES_DAMAGED;
    store = std::move(decoded);
    return IDENTITIES_OK;
}

uint32_t Crc32(const unsigned char* bytes, size_t size)
{
    // Built once, on the first call. Entry 128 shows the steps: seven shifts bring it to 1, and
    // the eighth shifts out that bit and leaves 0xEDB88320.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes change the result. Empty input gives 0, and
    // the text "123456789" gives 0xCBF43926.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
