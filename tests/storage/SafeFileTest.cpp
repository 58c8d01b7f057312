// The one reader and the one writer, on files in memory: what each status means, the
// retries of a lock, short reads, every step of a write failing, and the copies kept of
// damaged files.
#include "storage/SafeFile.h"

#include "support/MemoryFileOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Names = std::vector<std::string>;

const std::string PATH = "C:\\Docs\\CHECK1.TLR";
const Bytes OLD_BYTES = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The values run 3, 10, 17 and wrap at 256. As 7 is odd, they repeat only after 256 bytes, so
// pieces that are slightly out of step do not compare equal.
Bytes Sequence(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

TEST(SafeFileReadTest, EachKindOfFileGivesItsStatus)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and reach the file
        // only through the argument and PATH.
        void (*arrange)(MemoryFileOps& ops);
        FileReadStatus status;
        uint32_t error;
        uint32_t paused;
    };
    // m_FailAt counts operations from 1. In a plain read the open is 1, the size 2 and the first
    // read 3. The last column is the time spent waiting between attempts.
    const Case cases[] = {
        {"a file", [](MemoryFileOps&) {}, FILE_READ_OK, 0, 0},
        {"missing", [](MemoryFileOps& ops) { ops.m_Files.clear(); }, FILE_READ_MISSING, FILE_ERROR_NOT_FOUND, 0},
        {"a folder",
         [](MemoryFileOps& ops) {
             // A folder shares the status of a locked file but is not waited for: access denied is
             // final, while a sharing violation is tried again up to the limit.
             ops.m_Files.clear();
             ops.m_Folders.insert(PATH);
         },
         FILE_READ_LOCKED, FILE_ERROR_ACCESS_DENIED, 0},
        {"held by another program", [](MemoryFileOps& ops) { ops.m_Holds[PATH] = MemoryFileOps::HOLD_EXCLUSIVE; },
         FILE_READ_LOCKED, FILE_ERROR_SHARING_VIOLATION, READ_RETRY_LIMIT_MS},
        {"held for a moment",
         [](MemoryFileOps& ops) {
             // Three attempts meet the lock and each is followed by one pause, so the fourth
             // succeeds after three intervals.
             ops.m_Holds[PATH] = MemoryFileOps::HOLD_EXCLUSIVE;
             ops.m_HoldReleasesAfter = 3;
         },
         FILE_READ_OK, 0, 3 * READ_RETRY_INTERVAL_MS},
        {"read by a backup program", [](MemoryFileOps& ops) { ops.m_Holds[PATH] = MemoryFileOps::HOLD_READ_SHARED; },
         FILE_READ_OK, 0, 0},
        {"larger than asked for", [](MemoryFileOps& ops) { ops.m_Files[PATH].push_back(11); }, FILE_READ_TOO_LARGE, 0,
         0},
        {"size fails",
         [](MemoryFileOps& ops) {
             ops.m_FailAt = 2;
             ops.m_Error = FILE_ERROR_ACCESS_DENIED;
         },
         FILE_READ_FAILED, FILE_ERROR_ACCESS_DENIED, 0},
        {"read fails",
         [](MemoryFileOps& ops) {
             // An error the reader has no special case for is passed on unchanged.
             ops.m_FailAt = 3;
             ops.m_Error = 23;
         },
         FILE_READ_FAILED, 23, 0},
        {"a locked range",
         [](MemoryFileOps& ops) {
             // Only this one operation fails, so a single pause and a second attempt complete the
             // read. Retries cover the read as well as the open.
             ops.m_FailAt = 3;
             ops.m_Error = FILE_ERROR_LOCK_VIOLATION;
         },
         FILE_READ_OK, 0, READ_RETRY_INTERVAL_MS},
        {"pieces of one byte", [](MemoryFileOps& ops) { ops.m_ReadPiece = 1; }, FILE_READ_OK, 0, 0},
    };
    for (const Case& c : cases) {
        MemoryFileOps ops;
        ops.m_Files[PATH] = OLD_BYTES;
        c.arrange(ops);
        // Starts with a stray byte to show that a failed read empties the buffer and a good one
        // replaces it.
        Bytes bytes = {0xEE};
        // The limit equals the size of the file, so ten bytes are still accepted and the eleventh
        // in "larger than asked for" is too many.
        FileReadResult result = ReadWholeFile(PATH, OLD_BYTES.size(), bytes);
        EXPECT_EQ(c.status, result.status) << c.name;
        EXPECT_EQ(c.error, result.error) << c.name;
        EXPECT_EQ(c.paused, ops.m_Paused) << c.name;
        EXPECT_EQ(result.Ok() ? OLD_BYTES : Bytes(), bytes) << c.name;
        // The handle must be closed on the failing paths too.
        EXPECT_EQ(0u, ops.OpenHandles()) << c.name;
    }
}

TEST(SafeFileReadTest, ALargeFileArrivesWholeThroughManyReads)
{
    MemoryFileOps ops;
    // Two full chunks and a remainder, so the last read is a partial one.
    const Bytes large = Sequence(FILE_TRANSFER_CHUNK * 2 + 77);
    ops.m_Files[PATH] = large;
    // Limits what one read returns. The reader has to continue from the bytes it really got, not
    // from those it asked for.
    ops.m_ReadPiece = 100000;
    Bytes bytes;
    ASSERT_TRUE(ReadWholeFile(PATH, large.size(), bytes).Ok());
    EXPECT_EQ(large, bytes);
}

TEST(SafeFileReadTest, AFileThatEndsBeforeItsSizeIsAFailedRead)
{
    // Reports 15 bytes for a file of 10, as if it had been shortened after its size was taken. The
    // end then comes too early, and the ten bytes that did arrive must not be passed off as the
    // whole file.
    struct Truncating : MemoryFileOps {
        uint32_t GetSize(FileHandle file, uint64_t* size) override
        {
            uint32_t error = MemoryFileOps::GetSize(file, size);
            *size += 5;
            return error;
        }
    } ops;
    ops.m_Files[PATH] = OLD_BYTES;
    Bytes bytes;
    EXPECT_EQ(FILE_READ_FAILED, ReadWholeFile(PATH, 100, bytes).status);
    EXPECT_TRUE(bytes.empty());
}

TEST(SafeFileReadTest, TheStartOfAFile)
{
    MemoryFileOps ops;
    ops.m_Files[PATH] = OLD_BYTES;
    Bytes bytes;
    ASSERT_TRUE(ReadFileStart(PATH, 4, bytes).Ok());
    EXPECT_EQ(Bytes(OLD_BYTES.begin(), OLD_BYTES.begin() + 4), bytes);
    // Asking for more than the file holds is no error here, unlike a file shorter than its
    // reported size. The buffer is replaced, not appended to.
    ASSERT_TRUE(ReadFileStart(PATH, 128, bytes).Ok());
    EXPECT_EQ(OLD_BYTES, bytes);
}

TEST(SafeFileReadTest, PathsLongerThanTheLimitAreNotOpened)
{
    MemoryFileOps ops;
    // Three characters for the drive and the rest in letters give exactly the limit.
    std::string longest = "C:\\" + std::string(FILE_PATH_MAX_LENGTH - 3, 'n');
    ops.m_Files[longest] = OLD_BYTES;
    // This file exists too, so only the length check can refuse it.
    ops.m_Files[longest + "n"] = OLD_BYTES;
    Bytes bytes;
    EXPECT_TRUE(ReadWholeFile(longest, 100, bytes).Ok());
    FileReadResult tooLong = ReadWholeFile(longest + "n", 100, bytes);
    EXPECT_EQ(FILE_READ_LOCKED, tooLong.status);
    EXPECT_EQ(FILE_ERROR_PATH_TOO_LONG, tooLong.error);
}

TEST(SafeFileWriteTest, ANewFileAndAReplacedOneHoldExactlyTheBytes)
{
    MemoryFileOps ops;
    // A little more than one chunk, so the writer needs a second write for the last five bytes.
    const Bytes large = Sequence(FILE_TRANSFER_CHUNK + 5);
    ASSERT_TRUE(WriteFileSafely(PATH, large).ok);
    EXPECT_EQ(large, ops.File(PATH));
    // A read-only mark on the target must not stop the replacement.
    ops.m_ReadOnly.insert(PATH);
    ASSERT_TRUE(WriteFileSafely(PATH, OLD_BYTES).ok);
    EXPECT_EQ(OLD_BYTES, ops.File(PATH));
    // The temporary file is gone after both writes.
    EXPECT_EQ(Names{PATH}, ops.Names());
    EXPECT_EQ(0u, ops.OpenHandles());
}

TEST(SafeFileWriteTest, ALeftoverTemporaryFileIsReplacedEvenWhenReadOnly)
{
    MemoryFileOps ops;
    // Such a file can remain from a write that was broken off. It must not block later saves, even
    // when marked read-only.
    ops.m_Files[PATH + ".tmp"] = Bytes(300, 0xEE);
    ops.m_ReadOnly.insert(PATH + ".tmp");
    ASSERT_TRUE(WriteFileSafely(PATH, OLD_BYTES).ok);
    EXPECT_EQ(Names{PATH}, ops.Names());
}

TEST(SafeFileWriteTest, EveryStepThatFailsLeavesThePreviousFileAndNoTemporary)
{
    const Bytes fresh = Sequence(FILE_TRANSFER_CHUNK + 300);
    int steps = 0;
    {
        // A run without failures counts the operations, so that the loop below can fail each of
        // them once.
        MemoryFileOps counting;
        counting.m_Files[PATH] = OLD_BYTES;
        ASSERT_TRUE(WriteFileSafely(PATH, fresh).ok);
        steps = counting.m_Operations;
    }
    // Guards against a loop that passes because it had hardly any steps to try.
    ASSERT_GE(steps, 7);
    // The sharing violation shows that a write gives up at once where a read would wait and try
    // again: the failure occurs only once, so a second attempt would have succeeded.
    for (uint32_t error : {FILE_ERROR_DISK_FULL, FILE_ERROR_ACCESS_DENIED, FILE_ERROR_SHARING_VIOLATION}) {
        for (int failAt = 1; failAt <= steps; ++failAt) {
            MemoryFileOps ops;
            ops.m_Files[PATH] = OLD_BYTES;
            ops.m_FailAt = failAt;
            ops.m_Error = error;
            FileWriteResult result = WriteFileSafely(PATH, fresh);
            // The log has one entry per operation and the count starts at 1, so the failed step is
            // at failAt - 1.
            std::string step = ops.m_Log[static_cast<size_t>(failAt - 1)];
            // Clearing a leftover's or the target's attributes, and deleting a leftover,
            // may fail without harm.
            bool harmless = step.rfind("attributes", 0) == 0 || step.rfind("delete", 0) == 0;
            EXPECT_EQ(harmless, result.ok) << step << " " << error;
            EXPECT_EQ(harmless ? fresh : OLD_BYTES, ops.File(PATH)) << step << " " << error;
            if (!harmless) {
                // The error must be that of the step that failed, not one from the cleanup after
                // it.
                EXPECT_EQ(error, result.error) << step;
            }
            // The temporary file has to be removed whichever step failed, including those after it
            // was completely written.
            EXPECT_EQ(Names{PATH}, ops.Names()) << step << " " << error;
            EXPECT_EQ(0u, ops.OpenHandles()) << step;
        }
    }
}

TEST(SafeFileWriteTest, WhatStandsInTheWayIsReportedAndTheFileKept)
{
    struct Case {
        const char* name;
        void (*arrange)(MemoryFileOps& ops);
        uint32_t error;
    };
    // A program that only reads the file still prevents its replacement, although reading it would
    // be possible. A write that falls short without an error of its own is reported as a full
    // disk.
    const Case cases[] = {
        {"a folder of the temporary file's name", [](MemoryFileOps& ops) { ops.m_Folders.insert(PATH + ".tmp"); },
         FILE_ERROR_ACCESS_DENIED},
        {"the file held by another program",
         [](MemoryFileOps& ops) { ops.m_Holds[PATH] = MemoryFileOps::HOLD_EXCLUSIVE; }, FILE_ERROR_SHARING_VIOLATION},
        {"the file read by another program",
         [](MemoryFileOps& ops) { ops.m_Holds[PATH] = MemoryFileOps::HOLD_READ_SHARED; }, FILE_ERROR_SHARING_VIOLATION},
        {"writes that fall short", [](MemoryFileOps& ops) { ops.m_ShortWrites = true; }, FILE_ERROR_DISK_FULL},
    };
    for (const Case& c : cases) {
        MemoryFileOps ops;
        ops.m_Files[PATH] = OLD_BYTES;
        c.arrange(ops);
        FileWriteResult result = WriteFileSafely(PATH, Sequence(50));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(c.error, result.error) << c.name;
        EXPECT_EQ(OLD_BYTES, ops.File(PATH)) << c.name;
        // Folders are not among these names, so the one standing in the way does not show up here.
        EXPECT_EQ(Names{PATH}, ops.Names()) << c.name;
    }
}

TEST(SafeFileWriteTest, TheLongestPathIsWrittenThroughAShortenedTemporaryName)
{
    MemoryFileOps ops;
    std::string longest = "C:\\" + std::string(FILE_PATH_MAX_LENGTH - 7, 'n') + ".TLR";
    ASSERT_EQ(FILE_PATH_MAX_LENGTH, longest.size());
    ASSERT_TRUE(WriteFileSafely(longest, OLD_BYTES).ok);
    EXPECT_EQ(Names{longest}, ops.Names());
    // Adding ".tmp" would exceed the limit, so the last character is replaced instead: 258
    // characters and "~" make 259 again.
    EXPECT_NE(ops.m_Log.end(), std::find(ops.m_Log.begin(), ops.m_Log.end(), "create " + longest.substr(0, 258) + "~"));
    // One character more is refused before anything is created, so the files stay as they were.
    FileWriteResult tooLong = WriteFileSafely(longest + "x", OLD_BYTES);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(FILE_ERROR_PATH_TOO_LONG, tooLong.error);
    EXPECT_EQ(Names{longest}, ops.Names());
}

TEST(SafeFileWriteTest, TemporaryPathStaysInFolderAndWithinLength)
{
    // Five characters of folder, 250 letters and the extension of four make 259.
    std::string long259 = "C:\\A\\" + std::string(250, 'n') + ".TLR";
    ASSERT_EQ(259u, long259.size());
    // The longest path that can still take ".tmp": 251 and 4 make 255, and the suffix brings it to
    // 259.
    std::string long255 = long259.substr(0, 251) + ".TLR";
    // This path already ends in the replacement character. Using "~" again would make the
    // temporary file the target itself, so "_" is taken.
    std::string tilde = long259.substr(0, 258) + "~";
    struct Case {
        std::string path;
        std::string temporary;
    };
    const Case cases[] = {
        {"C:\\Docs\\CHECK1.TLR", "C:\\Docs\\CHECK1.TLR.tmp"},
        {long255, long255 + ".tmp"},
        {long259, long259.substr(0, 258) + "~"},
        {tilde, long259.substr(0, 258) + "_"},
    };
    for (const Case& c : cases) {
        std::string temporary = TemporaryPathFor(c.path);
        EXPECT_EQ(c.temporary, temporary) << c.path;
        EXPECT_LE(temporary.size(), FILE_PATH_MAX_LENGTH);
    }
}

TEST(SafeFileDamagedCopyTest, CopiesTakeTheFirstFreeNameAndNeverReplaceOne)
{
    MemoryFileOps ops;
    ops.m_Files[PATH] = OLD_BYTES;
    // The numbers start at 2 after the plain name. With 2 taken, the second copy moves on to 3.
    ops.m_Files[PATH + ".damaged2"] = {0x42};
    const Bytes first = {1};
    const Bytes second = {2};
    const Bytes third = {3};
    std::string kept;
    ASSERT_TRUE(KeepDamagedCopy(PATH, first, kept).ok);
    EXPECT_EQ(PATH + ".damaged", kept);
    ASSERT_TRUE(KeepDamagedCopy(PATH, second, kept).ok);
    EXPECT_EQ(PATH + ".damaged3", kept);
    // A folder occupies a name just as a file does, so the third copy goes from 4 to 5.
    ops.m_Folders.insert(PATH + ".damaged4");
    ASSERT_TRUE(KeepDamagedCopy(PATH, third, kept).ok);
    EXPECT_EQ(PATH + ".damaged5", kept);
    EXPECT_EQ(first, ops.File(PATH + ".damaged"));
    EXPECT_EQ(Bytes{0x42}, ops.File(PATH + ".damaged2"));
    EXPECT_EQ(second, ops.File(PATH + ".damaged3"));
    EXPECT_EQ(third, ops.File(PATH + ".damaged5"));
    EXPECT_EQ(OLD_BYTES, ops.File(PATH));
    // The original, the copy that was there before and the three new ones. The folder is not
    // counted.
    EXPECT_EQ(5u, ops.Names().size());
}

TEST(SafeFileDamagedCopyTest, ANameTakenMeanwhileIsPassedOver)
{
    // Another program creates the name between the look and the move.
    struct Racing : MemoryFileOps {
        // The name was free when it was looked up, so only the move itself can notice the new
        // file. It must refuse to replace it, and the next name is then tried.
        uint32_t MoveNew(const char* from, const char* to) override
        {
            if (std::string(to) == PATH + ".damaged")
                m_Files[to] = {0x77};
            return MemoryFileOps::MoveNew(from, to);
        }
    } ops;
    std::string kept;
    ASSERT_TRUE(KeepDamagedCopy(PATH, OLD_BYTES, kept).ok);
    EXPECT_EQ(PATH + ".damaged2", kept);
    EXPECT_EQ(Bytes{0x77}, ops.File(PATH + ".damaged"));
    EXPECT_EQ(OLD_BYTES, ops.File(kept));
    // The refused move leaves no temporary file behind either.
    EXPECT_EQ((Names{PATH + ".damaged", PATH + ".damaged2"}), ops.Names());
}

TEST(SafeFileDamagedCopyTest, ACopyThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    // Not every number meets a step that matters: some failures do no harm, and a number beyond
    // the last operation fails nothing. Both outcomes are therefore accepted, each with its own
    // conditions.
    for (int failAt = 1; failAt <= 12; ++failAt) {
        MemoryFileOps ops;
        ops.m_Files[PATH] = OLD_BYTES;
        ops.m_FailAt = failAt;
        std::string kept;
        FileWriteResult result = KeepDamagedCopy(PATH, OLD_BYTES, kept);
        if (result.ok) {
            EXPECT_EQ(OLD_BYTES, ops.File(kept)) << failAt;
            EXPECT_EQ((Names{PATH, PATH + ".damaged"}), ops.Names()) << failAt;
        } else {
            // The name is filled in only for a copy that exists, so a caller cannot point the user
            // to a missing file.
            EXPECT_TRUE(kept.empty()) << failAt;
            EXPECT_EQ(Names{PATH}, ops.Names()) << failAt;
        }
    }
}

} // namespace
