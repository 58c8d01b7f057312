// An account file of arbitrary bytes, read and written through the file layer while the
// file operations fail, return short reads or are held by another program. The file is
// never changed by reading it; a damaged one is copied beside it before anything else;
// what is loaded is only what a save could have written, and a file that was saved reads
// back whole.
#include "FuzzFaultPlan.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountFileStore.h"

#include <cstring>

namespace {

const std::string PATH = "C:\\Docs\\CHECK1.TLR";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileOps ops;
    const std::vector<unsigned char> file = ApplyFaultPlan(data, size, ops, PATH);
    ops.m_Files[PATH] = file;

    ACCOUNTDATA header;
    TransactionList list;
    AccountReadResult read = ReadAccountFile(PATH, header, list);
    FUZZ_CHECK(ops.File(PATH) == file);
    FUZZ_CHECK(ops.OpenHandles() == 0);
    bool copied = ops.Has(PATH + ".damaged");
    if (copied)
        FUZZ_CHECK(ops.File(PATH + ".damaged") == file);
    switch (read.status) {
    case ACCOUNT_READ_OK:
        FUZZ_CHECK(list.Count() >= 1);
        for (TransactionNode* node = list.m_Head; node; node = node->next)
            FUZZ_CHECK(IsStorableRecord(*node->record));
        FUZZ_CHECK((read.leftOut > 0) == copied);
        break;
    case ACCOUNT_READ_UNREADABLE:
    case ACCOUNT_READ_NOT_ACCOUNT:
    case ACCOUNT_READ_DAMAGE_NOT_KEPT:
        FUZZ_CHECK(list.Count() == 0);
        FUZZ_CHECK(!copied);
        return 0;
    }

    FileWriteResult written = WriteAccountFile(PATH, header, list);
    std::vector<unsigned char> expected = EncodeAccountFile(header, list);
    FUZZ_CHECK(ops.File(PATH) == (written.ok ? expected : file));
    FUZZ_CHECK(ops.LeftNoTemporary(PATH + ".tmp"));

    EndFaults(ops);
    ACCOUNTDATA again;
    TransactionList reread;
    AccountReadResult back = ReadAccountFile(PATH, again, reread);
    FUZZ_CHECK(back.status == ACCOUNT_READ_OK);
    if (written.ok) {
        FUZZ_CHECK(back.leftOut == 0);
        FUZZ_CHECK(EncodeAccountFile(again, reread) == expected);
    }
    return 0;
}
