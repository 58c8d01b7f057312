// Feeds arbitrary bytes to the options-record decoder. An accepted record has its path
// ended within its field and a valid password field, and survives encoding and decoding
// unchanged.
#include "options/OptionsRecord.h"
#include "options/PasswordVerifier.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OptionsRecord record;
    if (!DecodeOptionsRecord(data, size, record))
        return 0;
    if (std::memchr(record.mostRecent, 0, MOST_RECENT_SIZE) == nullptr || !IsValidPasswordField(record.password))
        std::abort();
    unsigned char bytes[OPTIONS_RECORD_SIZE];
    EncodeOptionsRecord(record, bytes);
    OptionsRecord again;
    if (!DecodeOptionsRecord(bytes, sizeof bytes, again) || std::memcmp(&record, &again, sizeof record) != 0)
        std::abort();
    return 0;
}
