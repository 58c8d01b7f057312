/*
 * Moves whole files between memory and disk through the current FileOps, reporting failures as
 * result values. The read functions all lead to ReadWithRetries, which repeats ReadOnce while the
 * error is a lock; each attempt opens the file, asks the destination for memory to suit the size,
 * and fills it. Both kinds of write first pull the bytes from a ByteSource into a flushed and
 * closed temporary file. WriteFileSafely then replaces the target with it, while KeepDamagedCopy
 * moves it to a name that must still be free.
 */
#include "storage/SafeFile.h"

#include "diag/Log.h"
#include "storage/FileOps.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace {

constexpr int DAMAGED_COPY_LIMIT = 999;

int Code(uint32_t error)
{
    return static_cast<int>(error);
}

bool IsLockError(uint32_t error)
{
    return error == FILE_ERROR_SHARING_VIOLATION || error == FILE_ERROR_LOCK_VIOLATION;
}

bool IsMissingError(uint32_t error)
{
    return error == FILE_ERROR_NOT_FOUND || error == FILE_ERROR_PATH_NOT_FOUND;
}

FileReadResult ReadResult(FileReadStatus status, uint32_t error)
{
    return FileReadResult{status, error};
}

// Reads from the file position until every piece is filled; a file that ends before is a
// failed read, since the size was taken a moment ago by this same open handle.
FileReadResult ReadOpenFile(FileOps& ops, FileHandle file, const std::vector<FilePiece>& pieces,
                            const PieceFilled& filled)
{
    for (size_t index = 0; index < pieces.size(); ++index) {
        const FilePiece& piece = pieces[index];
        size_t total = 0;
        while (total < piece.size) {
            // The chunk limit also keeps the cast to 32 bits lossless. A piece of 2.5 MiB is asked
            // for as 1 MiB, 1 MiB and 0.5 MiB, or in more steps when a read returns less.
            uint32_t wanted = static_cast<uint32_t>(std::min(piece.size - total, FILE_TRANSFER_CHUNK));
            uint32_t got = 0;
            uint32_t error = ops.Read(file, piece.data + total, wanted, &got);
            // A lock met in mid-read is reported like one met on opening, so the whole attempt
            // starts again from the first piece, and filled may be told the same index twice.
            if (error != FILE_ERROR_NONE)
                return ReadResult(IsLockError(error) ? FILE_READ_LOCKED : FILE_READ_FAILED, error);
            // Zero means the file ended before the piece was full; a count above the request would
            // carry total past the piece. Neither has a system code to report.
            if (got == 0 || got > wanted)
                return ReadResult(FILE_READ_FAILED, FILE_ERROR_NONE);
            total += got;
        }
        // An empty piece needs no read but is still reported, so the indexes arrive without gaps.
        if (filled)
            filled(index);
    }
    return ReadResult(FILE_READ_OK, FILE_ERROR_NONE);
}

// One attempt: open, size, read, close.
FileReadResult ReadOnce(const std::string& path, uint64_t maxSize, const ReadDestination& destination,
                        const PieceFilled& filled)
{
    FileOps& ops = CurrentFileOps();
    FileHandle file = nullptr;
    uint32_t error = ops.OpenForReading(path.c_str(), &file);
    // Every other open failure gets the locked status, access denied included; the error code kept
    // beside it decides whether a retry makes sense.
    if (error != FILE_ERROR_NONE)
        return ReadResult(IsMissingError(error) ? FILE_READ_MISSING : FILE_READ_LOCKED, error);
    uint64_t size = 0;
    FileReadResult result = ReadResult(FILE_READ_OK, FILE_ERROR_NONE);
    error = ops.GetSize(file, &size);
    if (error != FILE_ERROR_NONE) {
        result = ReadResult(FILE_READ_FAILED, error);
    } else if (size > maxSize) {
        result = ReadResult(FILE_READ_TOO_LARGE, FILE_ERROR_NONE);
    } else {
        // The destination usually allocates here. Catching bad_alloc inside the attempt lets the
        // close below still run.
        try {
            result = ReadOpenFile(ops, file, destination(size), filled);
        } catch (const std::bad_alloc&) {
            result = ReadResult(FILE_READ_TOO_LARGE, FILE_ERROR_NONE);
        }
    }
    // A failed close is logged but does not change the result, since the bytes have already
    // arrived.
    uint32_t closed = ops.Close(file);
    if (closed != FILE_ERROR_NONE)
        LogPrintf("ReadFile: CloseHandle: error %i\n%s", Code(closed), path.c_str());
    return result;
}

FileReadResult ReadWithRetries(const std::string& path, uint64_t maxSize, const ReadDestination& destination,
                               const PieceFilled& filled = nullptr)
{
    // An unusable path must not read as missing, or a caller could take the file for absent and
    // create it.
    if (!PathFitsFileLayer(path)) {
        LogPrintf("ReadFile: path longer than %i characters\n%s", static_cast<int>(FILE_PATH_MAX_LENGTH), path.c_str());
        return ReadResult(FILE_READ_LOCKED, FILE_ERROR_PATH_TOO_LONG);
    }
    // Counts the pauses, not the time spent in the attempts: tries at 0, 100, ... 2000 ms make 21
    // attempts with 20 pauses between them.
    for (uint32_t waited = 0;; waited += READ_RETRY_INTERVAL_MS) {
        FileReadResult result = ReadOnce(path, maxSize, destination, filled);
        if (result.status != FILE_READ_LOCKED || !IsLockError(result.error) || waited >= READ_RETRY_LIMIT_MS) {
            if (!result.Ok() && result.status != FILE_READ_MISSING)
                LogPrintf("ReadFile: status %i, error %i\n%s", static_cast<int>(result.status), Code(result.error),
                          path.c_str());
            return result;
        }
        CurrentFileOps().Pause(READ_RETRY_INTERVAL_MS);
    }
}

FileWriteResult WriteResult(bool ok, uint32_t error)
{
    return FileWriteResult{ok, error};
}

// Attributes come first because Windows refuses to delete a read-only file. Results are ignored,
// as often there is no such file.
void RemoveTemporary(FileOps& ops, const std::string& temporary)
{
    ops.SetNormalAttributes(temporary.c_str());
    ops.Delete(temporary.c_str());
}

// Writes every piece of the source into the file and checks that each arrived whole.
uint32_t WritePieces(FileOps& ops, FileHandle file, const ByteSource& source)
{
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[FILE_TRANSFER_CHUNK]);
    for (;;) {
        size_t filled = source(buffer.get(), FILE_TRANSFER_CHUNK);
        if (filled == 0)
            return FILE_ERROR_NONE;
        uint32_t written = 0;
        uint32_t error = ops.Write(file, buffer.get(), static_cast<uint32_t>(filled), &written);
        if (error != FILE_ERROR_NONE)
            return error;
        // A short write without an error code is taken as a full disk, so a truncated file never
        // counts as written.
        if (written != filled)
            return FILE_ERROR_DISK_FULL;
    }
}

// Writes the temporary file completely and closes it; on failure it is removed again.
uint32_t WriteTemporary(FileOps& ops, const std::string& temporary, const ByteSource& source)
{
    // A file left behind by a save that was cut short, read-only or not.
    RemoveTemporary(ops, temporary);
    FileHandle file = nullptr;
    uint32_t error = ops.CreateForWriting(temporary.c_str(), &file);
    if (error != FILE_ERROR_NONE) {
        LogPrintf("WriteFileSafely: CreateFile: error %i\n%s", Code(error), temporary.c_str());
        return error;
    }
    try {
        error = WritePieces(ops, file, source);
    } catch (const std::bad_alloc&) {
        error = FILE_ERROR_DISK_FULL;
    }
    if (error != FILE_ERROR_NONE)
        LogPrintf("WriteFileSafely: WriteFile: error %i\n%s", Code(error), temporary.c_str());
    if (error == FILE_ERROR_NONE) {
        // The data must be on disk before the caller renames the file; otherwise a power cut could
        // leave the final name on incomplete contents.
        error = ops.Flush(file);
        if (error != FILE_ERROR_NONE)
            LogPrintf("WriteFileSafely: FlushFileBuffers: error %i\n%s", Code(error), temporary.c_str());
    }
    // Closed after a failure too, since an open file created without sharing can't be deleted on
    // Windows. The first error is the one returned.
    uint32_t closed = ops.Close(file);
    if (closed != FILE_ERROR_NONE) {
        LogPrintf("WriteFileSafely: CloseHandle: error %i\n%s", Code(closed), temporary.c_str());
        if (error == FILE_ERROR_NONE)
            error = closed;
    }
    if (error != FILE_ERROR_NONE)
        RemoveTemporary(ops, temporary);
    return error;
}

// The pieces one after the other; the source fills each buffer as far as it can.
ByteSource SourceOf(const std::vector<FilePiece>& pieces)
{
    size_t piece = 0;
    size_t done = 0;
    return [&pieces, piece, done](unsigned char* buffer, size_t capacity) mutable {
        size_t filled = 0;
        while (filled < capacity && piece < pieces.size()) {
            // With pieces of 3 and 4 bytes and a capacity of 5, the first call takes 3 and 2, the
            // next the remaining 2, and the third returns 0.
            size_t count = std::min(capacity - filled, pieces[piece].size - done);
            std::copy(pieces[piece].data + done, pieces[piece].data + done + count, buffer + filled);
            filled += count;
            done += count;
            // An empty piece satisfies this at once and is stepped over, so it can't end the file
            // early.
            if (done == pieces[piece].size) {
                ++piece;
                done = 0;
            }
        }
        return filled;
    };
}

std::vector<FilePiece> PiecesOf(const std::vector<unsigned char>& bytes)
{
    // The cast serves both directions: ReadIntoVector fills its own non-const vector through the
    // piece, while SourceOf merely reads from it.
    return {FilePiece{const_cast<unsigned char*>(bytes.data()), bytes.size()}};
}

// The bytes read into a vector; on failure it is left empty.
FileReadResult ReadIntoVector(const std::string& path, uint64_t maxSize, size_t wanted,
                              std::vector<unsigned char>& bytes)
{
    bytes.clear();
    FileReadResult result = ReadWithRetries(path, maxSize, [&bytes, wanted](uint64_t size) {
        // The smaller value is chosen in 64 bits before the cast. A file of 5000 bytes with 128
        // wanted gives 128; SIZE_MAX asks for the whole file.
        bytes.resize(static_cast<size_t>(std::min<uint64_t>(size, wanted)));
        return PiecesOf(bytes);
    });
    if (!result.Ok())
        bytes.clear();
    return result;
}

std::string DamagedName(const std::string& path, int number)
{
    return path + ".damaged" + (number > 1 ? std::to_string(number) : std::string());
}

} // namespace

bool PathFitsFileLayer(const std::string& path)
{
    return !path.empty() && path.size() <= FILE_PATH_MAX_LENGTH;
}

FileReadResult ReadFileInto(const std::string& path, uint64_t maxSize, const ReadDestination& destination,
                            const PieceFilled& filled)
{
    return ReadWithRetries(path, maxSize, destination, filled);
}

FileReadResult ReadWholeFile(const std::string& path, uint64_t maxSize, std::vector<unsigned char>& bytes)
{
    return ReadIntoVector(path, maxSize, SIZE_MAX, bytes);
}

FileReadResult ReadFileStart(const std::string& path, size_t count, std::vector<unsigned char>& bytes)
{
    // No size is refused here, because at most count bytes are held in memory.
    return ReadIntoVector(path, UINT64_MAX, count, bytes);
}

std::string TemporaryPathFor(const std::string& path)
{
    static const char suffix[] = ".tmp";
    // sizeof counts the closing zero, hence the minus one: 255 characters still take the suffix
    // and make 259, while 256 do not. An empty path must leave here, as back() needs a character.
    if (path.empty() || path.size() + sizeof suffix - 1 <= FILE_PATH_MAX_LENGTH)
        return path + suffix;
    std::string temporary = path;
    // The swap to '_' keeps the name different from a path that already ends in '~'.
    temporary.back() = temporary.back() == '~' ? '_' : '~';
    return temporary;
}

FileWriteResult WriteFileSafely(const std::string& path, const ByteSource& source)
{
    if (!PathFitsFileLayer(path)) {
        LogPrintf("WriteFileSafely: path longer than %i characters\n%s", static_cast<int>(FILE_PATH_MAX_LENGTH),
                  path.c_str());
        return WriteResult(false, FILE_ERROR_PATH_TOO_LONG);
    }
    FileOps& ops = CurrentFileOps();
    std::string temporary = TemporaryPathFor(path);
    uint32_t error = WriteTemporary(ops, temporary, source);
    if (error != FILE_ERROR_NONE)
        return WriteResult(false, error);
    // A read-only target is replaced too; a new file has no target yet.
    ops.SetNormalAttributes(path.c_str());
    error = ops.Replace(temporary.c_str(), path.c_str());
    if (error != FILE_ERROR_NONE) {
        LogPrintf("WriteFileSafely: MoveFileEx: error %i\n%s", Code(error), path.c_str());
        RemoveTemporary(ops, temporary);
        return WriteResult(false, error);
    }
    return WriteResult(true, FILE_ERROR_NONE);
}

FileWriteResult WriteFileSafely(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // A named variable, because the source refers to it until the write is finished.
    std::vector<FilePiece> pieces = PiecesOf(bytes);
    return WriteFileSafely(path, SourceOf(pieces));
}

FileWriteResult KeepDamagedCopy(const std::string& path, const std::vector<unsigned char>& bytes, std::string& keptPath)
{
    return KeepDamagedCopy(path, PiecesOf(bytes), keptPath);
}

FileWriteResult KeepDamagedCopy(const std::string& path, const std::vector<FilePiece>& pieces, std::string& keptPath)
{
    keptPath.clear();
    FileOps& ops = CurrentFileOps();
    for (int number = 1; number <= DAMAGED_COPY_LIMIT; ++number) {
        std::string name = DamagedName(path, number);
        std::string temporary = name + ".tmp";
        // The temporary name is the longer of the two, so this check covers the final name as
        // well.
        if (!PathFitsFileLayer(temporary))
            return WriteResult(false, FILE_ERROR_PATH_TOO_LONG);
        // Spares writing a full copy for a name already taken; MoveNew has the final say.
        if (ops.Exists(name.c_str()))
            continue;
        uint32_t error = WriteTemporary(ops, temporary, SourceOf(pieces));
        if (error != FILE_ERROR_NONE)
            return WriteResult(false, error);
        error = ops.MoveNew(temporary.c_str(), name.c_str());
        if (error == FILE_ERROR_NONE) {
            keptPath = name;
            return WriteResult(true, FILE_ERROR_NONE);
        }
        RemoveTemporary(ops, temporary);
        // Someone took the name after the check above, so the next number is tried with a freshly
        // written copy. Other errors would not go away with a new name.
        if (error != FILE_ERROR_FILE_EXISTS && error != FILE_ERROR_ALREADY_EXISTS) {
            LogPrintf("KeepDamagedCopy: MoveFileEx: error %i\n%s", Code(error), name.c_str());
            return WriteResult(false, error);
        }
    }
    LogPrintf("KeepDamagedCopy: no free name beside %s", path.c_str());
    return WriteResult(false, FILE_ERROR_FILE_EXISTS);
}
