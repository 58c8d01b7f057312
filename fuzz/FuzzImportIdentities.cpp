// Feeds arbitrary bytes to the identity file's decoder, as they are and with a CRC-32 of
// them appended, so the checks behind the CRC are reached too. A store it accepts encodes
// to a file that decodes to the same store and encodes to the same bytes again.
#include "import/ImportIdentities.h"

#include <cstdlib>

namespace {

void Check(const unsigned char* data, size_t size)
{
    ImportIdentityStore store;
    IdentityDecodeResult result = DecodeIdentityStore(data, size, store);
    if (result != IDENTITIES_OK) {
        if (store.Count() != 0 || store.m_HasCsvMapping)
            std::abort();
        return;
    }
    std::vector<unsigned char> encoded = EncodeIdentityStore(store);
    ImportIdentityStore again;
    if (DecodeIdentityStore(encoded.data(), encoded.size(), again) != IDENTITIES_OK)
        std::abort();
    if (again.Count() != store.Count() || EncodeIdentityStore(again) != encoded)
        std::abort();
    for (const ImportIdentity& identity : store.Entries()) {
        if (!again.Contains(identity))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(data, size);
    std::vector<unsigned char> sealed(data, data + size);
    uint32_t crc = Crc32(data, size);
    for (int i = 0; i < 4; ++i)
        sealed.push_back(static_cast<unsigned char>(crc >> (8 * i)));
    Check(sealed.data(), sealed.size());
    return 0;
}
