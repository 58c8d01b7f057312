// Feeds arbitrary bytes to the account-file decoder. An accepted file of a header and at
// least one whole record is encoded back to exactly its whole records.
#include "storage/AccountFileCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ACCOUNTDATA header;
    TransactionList list;
    bool accepted = DecodeAccountFile(data, size, header, list);
    if (!accepted) {
        if (list.Count() != 0)
            std::abort();
        return 0;
    }
    uint64_t records = AccountRecordCount(size);
    if (static_cast<uint64_t>(list.Count()) != (records == 0 ? 1 : records))
        std::abort();
    std::vector<unsigned char> bytes = EncodeAccountFile(header, list);
    if (records > 0 && (bytes.size() != RECORD_SIZE * (records + 1) || std::memcmp(bytes.data(), data, bytes.size()) != 0))
        std::abort();
    return 0;
}
