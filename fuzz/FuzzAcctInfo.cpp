// Feeds arbitrary bytes to the account-information reader. A file that reads completely
// must be written back as the same bytes it was read from.
#include "storage/AcctInfoCreditCard.h"
#include "storage/StorageExceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (std::string& text : g_AcctInfoTexts)
        text.clear();
    ByteDeSerializer in(data, size);
    try {
        DeSerializeAcctInfo(in);
    } catch (const ExceptionBase&) {
        return 0;
    }
    ByteSerializer out;
    SerializeAcctInfo(out);
    const std::vector<unsigned char>& written = out.Bytes();
    if (written.size() > size || std::memcmp(written.data(), data, written.size()) != 0)
        std::abort();
    return 0;
}
