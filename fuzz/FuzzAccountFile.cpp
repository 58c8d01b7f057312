// An account file of arbitrary bytes, read and written through the file layer while the
// file operations fail, return short reads or are held by another program. The file is
// never changed by reading it; a damaged one is copied beside it before anything else;
// what is loaded is only what a save could have written, and a file that was saved reads
// back whole.
#include "FuzzFaultPlan.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountFileStore.h"

#include <cstdlib>
#include <cstring>

namespace {

const std::string PATH = "C:\\Docs\\CHECK1.TLR";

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

    ACCOUNTDATA header;
    TransactionList list;
    AccountReadResult read = ReadAccountFile(PATH, header, list);
    Check(ops.File(PATH) == file);
    Check(ops.OpenHandles() == 0);
    bool copied = ops.Has(PATH + ".damaged");
    if (copied)
        Check(ops.File(PATH + ".damaged") == file);
    switch (read.status) {
    case ACCOUNT_READ_OK:
        Check(list.Count() >= 1);
        for (TransactionNode* node = list.m_Head; node; node = node->next)
            Check(IsStorableRecord(*node->record));
        Check((read.leftOut > 0) == copied);
        break;
    case ACCOUNT_READ_UNREADABLE:
    case ACCOUNT_READ_NOT_ACCOUNT:
    case ACCOUNT_READ_DAMAGE_NOT_KEPT:
        Check(list.Count() == 0);
        Check(!copied);
        return 0;
    }

    FileWriteResult written = WriteAccountFile(PATH, header, list);
    std::vector<unsigned char> expected = EncodeAccountFile(header, list);
    Check(ops.File(PATH) == (written.ok ? expected : file));
    Check(!ops.Has(PATH + ".tmp"));

    EndFaults(ops);
    ACCOUNTDATA again;
    TransactionList reread;
    AccountReadResult back = ReadAccountFile(PATH, again, reread);
    Check(back.status == ACCOUNT_READ_OK);
    if (written.ok) {
        Check(back.leftOut == 0);
        Check(EncodeAccountFile(again, reread) == expected);
    }
    return 0;
}
