// An account-information file of arbitrary bytes, loaded and saved through the file layer
// while the file operations fail, return short reads or are held by another program. It
// is only ever replaced after a damaged one was kept beside it, never when it could not be
// read or is an account file; a saved file reads back the same texts.
#include "FuzzFaultPlan.h"
#include "storage/AcctInfoCreditCard.h"

namespace {

const std::string ACCOUNT = "C:\\Docs\\CHECK1.TLR";
const std::string INFO = "C:\\Docs\\CHECK1I.TLR";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileOps ops;
    const std::vector<unsigned char> file = ApplyFaultPlan(data, size, ops, INFO);
    ops.m_Files[INFO] = file;

    AcctInfoCreditCard().LoadSaved(ACCOUNT);
    FUZZ_CHECK(ops.OpenHandles() == 0);
    bool copied = ops.Has(INFO + ".damaged");
    if (copied)
        FUZZ_CHECK(ops.File(INFO + ".damaged") == file);
    if (ops.File(INFO) != file)
        FUZZ_CHECK(copied && g_AcctInfoState == ACCT_INFO_STORED);
    if (!file.empty() && file[0] == 0xFE)
        FUZZ_CHECK(g_AcctInfoState != ACCT_INFO_STORED || ops.File(INFO) == file);

    std::string texts[ACCT_INFO_TEXT_COUNT];
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        texts[i] = g_AcctInfoTexts[i] + "+";
    std::copy(std::begin(texts), std::end(texts), std::begin(g_AcctInfoTexts));
    AcctInfoState state = g_AcctInfoState;
    const std::vector<unsigned char> before = ops.File(INFO);
    AcctInfoCreditCard().Save(ACCOUNT);
    if (state != ACCT_INFO_STORED || (!file.empty() && file[0] == 0xFE))
        FUZZ_CHECK(ops.File(INFO) == before);
    FUZZ_CHECK(ops.LeftNoTemporary(INFO + ".tmp"));

    if (ops.File(INFO) != before) {
        EndFaults(ops);
        AcctInfoCreditCard().LoadSaved(ACCOUNT);
        FUZZ_CHECK(g_AcctInfoState == ACCT_INFO_STORED);
        for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
            FUZZ_CHECK(g_AcctInfoTexts[i] == texts[i]);
    }
    g_AcctInfoState = ACCT_INFO_STORED;
    return 0;
}
