// Export of 100,000 transactions: encoding and writing the file against a plain write of
// the same bytes, for each format, best of several runs; once left to the page cache and
// once flushed to the disk (fsync). Prints the times and their ratio.
//   export_timing [FOLDER]     (the files are written there and removed; default /tmp)
#include "ExportAccount.h"

#include "export/AccountExport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int COUNT = 100000;
constexpr int RUNS = 15;

bool WriteWhole(const std::string& path, const std::string& bytes, bool flush)
{
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == bytes.size() && (!flush || ::fsync(file) == 0);
    return ::close(file) == 0 && ok;
}

template <typename Operation> double BestOf(Operation operation)
{
    double best = 1e300;
    for (int i = 0; i < RUNS; ++i) {
        auto start = std::chrono::steady_clock::now();
        operation();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "/tmp";
    std::string path = folder + "/tillora-export-timing." + std::to_string(::getpid());
    ACCOUNTDATA header;
    TransactionList list;
    BuildExportAccount(header, list, COUNT);
    Windows1252Converter converter;
    ExportInput input{header, list, converter, "20240115093000"};

    std::printf("%d transactions, best of %d runs\n", COUNT, RUNS);
    std::printf("%-5s %-6s %10s %12s %14s %7s\n", "type", "flush", "bytes", "write ms", "export ms", "ratio");
    bool failed = false;
    const char* names[] = {"CSV", "QIF", "OFX"};
    for (int type = 0; type < EXPORT_FILE_TYPE_COUNT; ++type) {
        std::string bytes = EncodeAccountExport(static_cast<ExportFileType>(type), input).m_Bytes;
        for (bool flush : {false, true}) {
            double plain = BestOf([&] { failed |= !WriteWhole(path, bytes, flush); });
            double exported = BestOf([&] {
                ExportResult result = EncodeAccountExport(static_cast<ExportFileType>(type), input);
                failed |= !WriteWhole(path, result.m_Bytes, flush);
            });
            std::printf("%-5s %-6s %10zu %12.2f %14.2f %7.2f\n", names[type], flush ? "fsync" : "cache", bytes.size(),
                        plain, exported, exported / plain);
        }
    }
    ::unlink(path.c_str());
    if (failed)
        std::fprintf(stderr, "a write failed\n");
    return failed ? 1 : 0;
}
