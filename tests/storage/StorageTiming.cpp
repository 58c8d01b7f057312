// Times LoadAccountFile and SaveAccountFile against a plain ReadFile and WriteFile of a
// file of the same size, at 1,000, 10,000 and 100,000 transactions, and prints the ratios.
// "list ms" is the part of a load that only builds the transaction list (as many
// transactions appended at once, for the file to be read into), so the file handling's own
// share can be told apart; "append ms" appends as many empty transactions one at a time.
#include "register/AccountFile.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include "support/WinTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Messages raised during the timed saves and loads add up here; main exits with 1 if there was
// even one.
int g_MessagesShown = 0;

// Answers IDOK at once, so no run waits for a user, and writes the text to stderr, which keeps it
// out of the table on stdout.
int CountMessage(const ShownMessage& message)
{
    ++g_MessagesShown;
    std::fprintf(stderr, "message: %s\n", message.text.c_str());
    return IDOK;
}

// Replaces whatever the global account state held. SaveAccountFile is later called with nullptr,
// so the path and the open flag set here have to be in place before the save.
void FillAccount(int count, const std::string& path)
{
    AccountState& account = g_AccountState;
    account.m_List.Clear();
    account.m_Header = ACCOUNTDATA{};
    account.m_Header.marker = ACCOUNT_MARKER;
    std::strcpy(account.m_Header.accountName, "Timing");
    for (int i = 0; i < count; ++i) {
        TransactionRecord& record = *account.m_List.Append()->record;
        // The year moves on every 3650 transactions, and days stop at 28 so that they exist in any
        // month: i = 3650 gives "20010311". At 100,000 transactions the last year is 2027.
        std::snprintf(record.dateKey, sizeof record.dateKey, "%04i%02i%02i", 2000 + i / 3650, 1 + i % 12, 1 + i % 28);
        record.year = static_cast<uint16_t>(2000 + i / 3650);
        record.dayOfYear = static_cast<uint16_t>(1 + i % 365);
        std::snprintf(record.description, sizeof record.description, "Transaction number %i", i);
        // Cycles through 97 amounts from 0 to 120.00; multiples of 1.25 like these are exact in a
        // double.
        record.payment = (i % 97) * 1.25;
    }
    std::snprintf(account.m_CurrentPath, sizeof account.m_CurrentPath, "%s", path.c_str());
    account.m_IsOpen = true;
}

void PlainRead(const std::string& path, std::vector<char>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    // Once the vector has this size, another read of the same file allocates nothing, so the best
    // of several runs leaves the allocation out.
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
}

} // namespace

int main()
{
    SetMessageBoxHook(CountMessage);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "tillora_timing\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string account = folder + "CHECK1.TLR";
    std::string plain = folder + "PLAIN.BIN";

    std::printf("%12s %10s %10s %10s %8s %8s %10s %10s %8s %10s %10s\n", "transactions", "save ms", "write ms",
                "write+fl", "ratio", "ratio fl", "load ms", "read ms", "ratio", "list ms", "append ms");
    for (int count : {1000, 10000, 100000}) {
        const int runs = count >= 100000 ? 5 : 20;
        FillAccount(count, account);
        // The save has to come first: the plain read below and the timed loads use the file it
        // writes.
        double save = BestOf(runs, [] { SaveAccountFile(nullptr); });

        std::vector<char> bytes;
        PlainRead(account, bytes);
        double write = BestOf(runs, [&] { PlainWrite(plain, bytes, false); });
        double writeFlushed = BestOf(runs, [&] { PlainWrite(plain, bytes, true); });

        // BestOf would count the clearing of the list as well, so this loop starts the clock after
        // it. Any real time is below 1e300, so the first run always replaces it.
        double load = 1e300;
        for (int i = 0; i < runs; ++i) {
            g_AccountState.m_List.Clear();
            double start = Now();
            LoadAccountFile(account.c_str());
            load = std::min(load, Now() - start);
        }
        std::vector<char> readBack;
        // Reads what the last flushed write left, the same bytes as the account file.
        double read = BestOf(runs, [&] { PlainRead(plain, readBack); });

        // A list of its own leaves the loaded account untouched for the count check below.
        TransactionList list;
        double build = 1e300;
        double append = 1e300;
        for (int i = 0; i < runs; ++i) {
            list.Clear();
            double start = Now();
            list.AppendRecords(static_cast<size_t>(count));
            build = std::min(build, Now() - start);
            list.Clear();
            start = Now();
            for (int n = 0; n < count; ++n)
                list.Append();
            append = std::min(append, Now() - start);
        }

        std::printf("%12i %10.3f %10.3f %10.3f %8.2f %8.2f %10.3f %10.3f %8.2f %10.3f %10.3f\n", count, save, write,
                    writeFlushed, save / write, save / writeFlushed, load, read, load / read, build, append);
        // The list was cleared before the last load, so this count can only come from the file.
        if (g_AccountState.m_List.Count() != count)
            std::printf("loaded %i transactions instead of %i\n", g_AccountState.m_List.Count(), count);
    }

    // RemoveDirectoryA only removes an empty folder, so both files go first.
    g_AccountState.m_List.Clear();
    DeleteFileA(account.c_str());
    DeleteFileA(plain.c_str());
    RemoveDirectoryA(folder.c_str());
    return g_MessagesShown == 0 ? 0 : 1;
}
