// The one way files are read and written. The writer never leaves a half-written file: it
// writes a temporary file beside the target, flushes it and puts it in the target's place
// in one step. The reader lets others read while it reads, waits out a short lock, and
// tells a missing file from one that exists but cannot be read; whether the bytes it
// returns make sense is the caller's judgement. Both go through CurrentFileOps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The longest path the file layer opens, for every file alike.
constexpr size_t FILE_PATH_MAX_LENGTH = 259;

bool PathFitsFileLayer(const std::string& path);

enum FileReadStatus {
    FILE_READ_OK,
    FILE_READ_MISSING,      // neither the file nor its folder is there
    FILE_READ_LOCKED,       // it exists but could not be opened (another program holds it, no access)
    FILE_READ_TOO_LARGE,    // larger than the caller can take
    FILE_READ_FAILED,       // it opened, but reading it failed
};

struct [[nodiscard]] FileReadResult {
    FileReadStatus status;
    uint32_t error;     // the system's error code, 0 when there is none
    bool Ok() const { return status == FILE_READ_OK; }
};

// A lock (another program opened the file without letting others read) is tried again
// every interval until the limit has passed.
constexpr uint32_t READ_RETRY_INTERVAL_MS = 100;
constexpr uint32_t READ_RETRY_LIMIT_MS = 2000;

// A stretch of memory that a file's bytes are read into or written from.
struct FilePiece {
    unsigned char* data;
    size_t size;
};

// Where ReadFileInto puts a file's bytes: asked with the file's size before anything is
// read, it returns the pieces to fill in file order, together at most that size; the rest
// of the file is not read. It is asked again when a locked file is tried again. A
// std::bad_alloc it throws reads as a file too large.
using ReadDestination = std::function<std::vector<FilePiece>(uint64_t size)>;
// Told the index of each piece as soon as it is filled, while its bytes are fresh in the
// processor's cache.
using PieceFilled = std::function<void(size_t piece)>;

// Reads the file straight into the pieces the destination gives; one of more than maxSize
// bytes is not read. On failure the pieces hold no meaning.
FileReadResult ReadFileInto(const std::string& path, uint64_t maxSize, const ReadDestination& destination,
                            const PieceFilled& filled = nullptr);
// Reads the whole file into bytes; one of more than maxSize bytes is not read.
FileReadResult ReadWholeFile(const std::string& path, uint64_t maxSize, std::vector<unsigned char>& bytes);
// Reads the first count bytes, or the whole file when it is shorter.
FileReadResult ReadFileStart(const std::string& path, size_t count, std::vector<unsigned char>& bytes);

struct [[nodiscard]] FileWriteResult {
    bool ok;
    uint32_t error;     // the system's error code of the failed step
};

// Produces the bytes of a file piece by piece: fills at most capacity bytes of buffer and
// returns how many it filled; 0 ends the file.
using ByteSource = std::function<size_t(unsigned char* buffer, size_t capacity)>;

// The largest piece a write or a read hands to the system at once.
constexpr size_t FILE_TRANSFER_CHUNK = size_t(1) << 20;

// Writes the file crash-safely: the target is afterwards either as it was or holds exactly
// the new bytes, and on failure no temporary file is left. A read-only target is replaced.
FileWriteResult WriteFileSafely(const std::string& path, const ByteSource& source);
FileWriteResult WriteFileSafely(const std::string& path, const std::vector<unsigned char>& bytes);

// Keeps the bytes of a damaged file beside it as <path>.damaged, or as the first of
// <path>.damaged2, .damaged3, ... that is free; an existing file is never replaced. On
// success keptPath names the copy.
FileWriteResult KeepDamagedCopy(const std::string& path, const std::vector<unsigned char>& bytes,
                                std::string& keptPath);
// The same for bytes that lie in several pieces, written one after the other.
FileWriteResult KeepDamagedCopy(const std::string& path, const std::vector<FilePiece>& pieces, std::string& keptPath);

// The temporary file a save of path writes first: path with ".tmp" appended, or, when that
// would not fit the path limit, path with its last character replaced, so that any path
// that fits can be saved.
std::string TemporaryPathFor(const std::string& path);
