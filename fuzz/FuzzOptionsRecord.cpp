// An options file of arbitrary bytes, loaded and saved through the file layer while the
// file operations fail, return short reads or are held by another program. A file that is
// there is never replaced by the defaults unless it was damaged and first kept beside it;
// one that could not be read is never written; a saved file loads back the same.
#include "FuzzFaultPlan.h"
#include "dates/DateValue.h"
#include "options/OptionsInit.h"
#include "options/PasswordVerifier.h"

#include <cstdlib>
#include <cstring>

namespace {

const std::string PATH = "C:\\Settings\\Options.dta";
const char ACCOUNT_FOLDER[] = "C:\\Docs\\";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileOps ops;
    const std::vector<unsigned char> file = ApplyFaultPlan(data, size, ops, PATH);
    ops.m_Files[PATH] = file;

    OPTIONS_INIT options;
    OptionsLoadResult loaded = options.LoadOptions(PATH.c_str(), ACCOUNT_FOLDER);
    Check(ops.OpenHandles() == 0);
    bool copied = ops.Has(PATH + ".damaged");
    if (copied)
        Check(ops.File(PATH + ".damaged") == file);
    if (ops.File(PATH) != file)
        Check(copied && loaded == OPTIONS_DEFAULTS);
    if (loaded == OPTIONS_LOADED) {
        Check(std::memchr(options.m_Record.mostRecent, 0, MOST_RECENT_SIZE) != nullptr);
        Check(IsValidPasswordField(options.m_Record.password));
        Check(options.m_Record.dateFormat == SharedDate.m_DateFormat);
    }

    const std::vector<unsigned char> before = ops.File(PATH);
    bool saved = options.SaveOptions();
    if (loaded == OPTIONS_UNREADABLE)
        Check(!saved);
    if (!saved)
        Check(ops.File(PATH) == before);
    Check(!ops.Has(PATH + ".tmp"));

    if (saved) {
        EndFaults(ops);
        OPTIONS_INIT again;
        Check(again.LoadOptions(PATH.c_str(), ACCOUNT_FOLDER) == OPTIONS_LOADED);
        Check(std::memcmp(again.m_Record.password, options.m_Record.password, PASSWORD_FIELD_SIZE) == 0);
        Check(again.m_Record.windowWidth == options.m_Record.windowWidth);
        Check(std::strcmp(again.m_Record.mostRecent, options.m_Record.mostRecent) == 0);
    }
    return 0;
}
