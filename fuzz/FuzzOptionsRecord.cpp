// An options file of arbitrary bytes, loaded and saved through the file layer while the
// file operations fail, return short reads or are held by another program. A file that is
// there is never replaced by the defaults unless it was damaged and first kept beside it;
// one that could not be read is never written; a saved file loads back the same.
#include "FuzzFaultPlan.h"
#include "dates/DateValue.h"
#include "options/OptionsInit.h"
#include "options/PasswordVerifier.h"

#include <cstring>

namespace {

const std::string PATH = "C:\\Settings\\Options.dta";
const char ACCOUNT_FOLDER[] = "C:\\Docs\\";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileOps ops;
    const std::vector<unsigned char> file = ApplyFaultPlan(data, size, ops, PATH);
    ops.m_Files[PATH] = file;

    OPTIONS_INIT options;
    OptionsLoadResult loaded = options.LoadOptions(PATH.c_str(), ACCOUNT_FOLDER);
    FUZZ_CHECK(ops.OpenHandles() == 0);
    bool copied = ops.Has(PATH + ".damaged");
    if (copied)
        FUZZ_CHECK(ops.File(PATH + ".damaged") == file);
    if (ops.File(PATH) != file)
        FUZZ_CHECK(copied && loaded == OPTIONS_DEFAULTS);
    if (loaded == OPTIONS_LOADED) {
        FUZZ_CHECK(std::memchr(options.m_Record.mostRecent, 0, MOST_RECENT_SIZE) != nullptr);
        FUZZ_CHECK(IsValidPasswordField(options.m_Record.password));
        FUZZ_CHECK(options.m_Record.dateFormat == SharedDate.m_DateFormat);
    }

    const std::vector<unsigned char> before = ops.File(PATH);
    bool saved = options.SaveOptions();
    if (loaded == OPTIONS_UNREADABLE)
        FUZZ_CHECK(!saved);
    if (!saved)
        FUZZ_CHECK(ops.File(PATH) == before);
    FUZZ_CHECK(ops.LeftNoTemporary(PATH + ".tmp"));

    if (saved) {
        EndFaults(ops);
        OPTIONS_INIT again;
        FUZZ_CHECK(again.LoadOptions(PATH.c_str(), ACCOUNT_FOLDER) == OPTIONS_LOADED);
        FUZZ_CHECK(std::memcmp(again.m_Record.password, options.m_Record.password, PASSWORD_FIELD_SIZE) == 0);
        FUZZ_CHECK(again.m_Record.windowWidth == options.m_Record.windowWidth);
        FUZZ_CHECK(std::strcmp(again.m_Record.mostRecent, options.m_Record.mostRecent) == 0);
    }
    return 0;
}
