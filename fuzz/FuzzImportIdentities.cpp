// Feeds arbitrary bytes to the identity file's decoder. A store it accepts encodes to a
// file that decodes to the same store and encodes to the same bytes again.
#include "interchange/ImportIdentities.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportIdentityStore store;
    IdentityDecodeResult result = DecodeIdentityStore(data, size, store);
    if (result != IDENTITIES_OK) {
        if (store.Count() != 0 || store.m_HasCsvMapping)
            std::abort();
        return 0;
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
    return 0;
}
