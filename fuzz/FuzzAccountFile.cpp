// An account file of arbitrary bytes, read and written through the file layer while the
// file operations fail, return short reads or are held by another program. The file is
// never changed by reading it; a damaged one is copied beside it before anything else;
// what is loaded is only what a save could have written, each record as its repair leaves
// it; and a file that was saved reads back whole.
#include "FuzzFaultPlan.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountFileStore.h"

#include <cstring>
#include <vector>

namespace {

const std::string PATH = "C:\\Docs\\CHECK1.TLR";

// The records a load keeps, found the plain way: each record copied, repaired and judged.
std::vector<TransactionRecord> KeptRecords(const std::vector<unsigned char>& file)
{
    std::vector<TransactionRecord> kept;
    for (size_t at = RECORD_SIZE; at + RECORD_SIZE <= file.size(); at += RECORD_SIZE) {
        TransactionRecord record;
        std::memcpy(&record, file.data() + at, RECORD_SIZE);
        RepairRecordTexts(record);
        if (IsStorableRecord(record))
            kept.push_back(record);
    }
    if (kept.empty())
        kept.push_back(TransactionRecord{});
    return kept;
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
    FUZZ_CHECK(ops.File(PATH) == file);
    FUZZ_CHECK(ops.OpenHandles() == 0);
    bool copied = ops.Has(PATH + ".damaged");
    if (copied)
        FUZZ_CHECK(ops.File(PATH + ".damaged") == file);
    switch (read.status) {
    case ACCOUNT_READ_OK: {
        FUZZ_CHECK(list.Count() >= 1);
        std::vector<TransactionRecord> kept = KeptRecords(file);
        FUZZ_CHECK(static_cast<size_t>(list.Count()) == kept.size());
        size_t i = 0;
        for (TransactionNode* node = list.m_Head; node; node = node->next, ++i) {
            FUZZ_CHECK(IsStorableRecord(*node->record));
            FUZZ_CHECK(std::memcmp(node->record, &kept[i], RECORD_SIZE) == 0);
        }
        FUZZ_CHECK((read.leftOut > 0) == copied);
        break;
    }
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
