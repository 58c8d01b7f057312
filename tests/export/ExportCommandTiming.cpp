// Under Wine: File > Export Account Data of 100,000 transactions through the command's own
// path (encoding with the system code page converter, then the crash-safe writer, which
// flushes the file to the disk before it replaces the old one) against a plain WriteFile of
// the same bytes, with and without FlushFileBuffers; best of several runs per file type.
// "encode ms" is the share of the export that only builds the bytes in memory.
#include "export/AccountExport.h"
#include "export/ExportCommand.h"
#include "text/SystemCodePage.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include "bench/ExportAccount.h"
#include "support/WinTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int COUNT = 100000;
constexpr int RUNS = 7;

int g_Failures = 0;

int CountFailure(const ShownMessage& message)
{
    if (message.text.find("could not") != std::string::npos) {
        ++g_Failures;
        std::fprintf(stderr, "%s\n", message.text.c_str());
    }
    return IDOK;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

} // namespace

int main()
{
    SetMessageBoxHook(CountFailure);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "tillora_export_timing\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    BuildExportAccount(g_AccountState.m_Header, g_AccountState.m_List, COUNT);
    g_AccountState.m_IsOpen = true;
    SystemCodePageConverter converter;

    std::printf("Export Account Data, %d transactions, code page %u, best of %d runs\n", COUNT, converter.CodePage(),
                RUNS);
    std::printf("%-5s %10s %10s %12s %10s %10s %10s %10s\n", "type", "bytes", "write ms", "write+fl ms", "encode ms",
                "export ms", "ratio", "ratio fl");
    const char* names[] = {"CSV", "QIF", "OFX"};
    const char* extensions[] = {"csv", "qif", "ofx"};
    for (int type = 0; type < EXPORT_FILE_TYPE_COUNT; ++type) {
        std::string exported = folder + "Timing." + extensions[type];
        std::string plain = folder + "Plain." + extensions[type];
        double export_ms =
            BestOf(RUNS, [&] { ExportAccountToFile(nullptr, exported, static_cast<ExportFileType>(type), converter); });
        std::string bytes = ReadAll(exported);
        double encode = BestOf(RUNS, [&] {
            ExportInput input{g_AccountState.m_Header, g_AccountState.m_List, converter, "20240115093000"};
            if (EncodeAccountExport(static_cast<ExportFileType>(type), input).m_Bytes.size() != bytes.size())
                ++g_Failures;
        });
        double write = BestOf(RUNS, [&] {
            if (!PlainWrite(plain, bytes, false))
                ++g_Failures;
        });
        double writeFlushed = BestOf(RUNS, [&] {
            if (!PlainWrite(plain, bytes, true))
                ++g_Failures;
        });
        std::printf("%-5s %10zu %10.2f %12.2f %10.2f %10.2f %10.2f %10.2f\n", names[type], bytes.size(), write,
                    writeFlushed, encode, export_ms, export_ms / write, export_ms / writeFlushed);
        DeleteFileA(exported.c_str());
        DeleteFileA(plain.c_str());
    }
    RemoveDirectoryA(folder.c_str());
    if (g_Failures > 0)
        std::fprintf(stderr, "%d writes failed\n", g_Failures);
    return g_Failures > 0 ? 1 : 0;
}
