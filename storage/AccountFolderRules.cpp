/*
 * Decides by name and kind which files of a folder are offered as accounts, sorts them, and finds
 * an unused name for a new one. It never touches the disk itself: the caller passes in the entries
 * and a test for taken names. Name comparisons go through one routine that ignores case, so
 * listing, sorting and matching agree on what counts as the same name.
 */
#include "storage/AccountFolderRules.h"

#include "storage/AccountCompanions.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/SafeFile.h"

#include <algorithm>
#include <cctype>

const char FIRST_ACCOUNT_FILE_NAME[] = "CHECK1.TLR";
const char SAMPLE_ACCOUNT_FILE_NAME[] = "SAMPLE.TLR";

namespace {

const char ACCOUNT_EXTENSION[] = ".TLR";
const char INFO_SUFFIX[] = "I.TLR";

char UpperCase(char c)
{
    // toupper is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool EndsWith(const std::string& name, const std::string& suffix)
{
    if (name.size() < suffix.size())
        return false;
    return SameFileName(name.substr(name.size() - suffix.size()), suffix);
}

// Negative, zero or positive as a sorts before, with or after b, ignoring case.
int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        unsigned char x = static_cast<unsigned char>(UpperCase(a[i]));
        unsigned char y = static_cast<unsigned char>(UpperCase(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one name is the start of the other, the shorter sorts first.
    return a.size() < b.size() ? -1 : 1;
}

int ListRank(const std::string& name)
{
    if (SameFileName(name, FIRST_ACCOUNT_FILE_NAME))
        return 0;
    if (SameFileName(name, SAMPLE_ACCOUNT_FILE_NAME))
        return 1;
    return 2;
}

bool ListsBefore(const std::string& a, const std::string& b)
{
    int rankA = ListRank(a);
    int rankB = ListRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    int order = CompareIgnoringCase(a, b);
    // Names that differ only in case are ordered by their exact bytes, so the sort result does not
    // depend on the folder's order. The comparison is by character, so CHECK10.TLR comes before
    // CHECK2.TLR.
    return order != 0 ? order < 0 : a < b;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& candidate : names) {
        if (SameFileName(candidate, name))
            return true;
    }
    return false;
}

// "CHECK1I.TLR" belongs to "CHECK1.TLR".
std::string OwnerOfInfoFile(const std::string& name)
{
    // sizeof counts the terminator, hence the - 1: 11 characters less 5 leave "CHECK1". The name
    // must already be known to end in the suffix, or the subtraction could wrap.
    return name.substr(0, name.size() - (sizeof INFO_SUFFIX - 1)) + ACCOUNT_EXTENSION;
}

} // namespace

bool SameFileName(const std::string& a, const std::string& b)
{
    return CompareIgnoringCase(a, b) == 0;
}

bool HasAccountExtension(const std::string& fileName)
{
    // The strict comparison refuses a file named just ".TLR".
    return fileName.size() > sizeof ACCOUNT_EXTENSION - 1 && EndsWith(fileName, ACCOUNT_EXTENSION);
}

std::vector<std::string> ListedAccountFiles(const std::vector<AccountFolderEntry>& entries)
{
    // The candidates are gathered in full first, so an information file is recognised even when
    // its owner comes later in the folder.
    std::vector<std::string> candidates;
    for (const AccountFolderEntry& entry : entries) {
        if (entry.m_Kind != OTHER_FILE && HasAccountExtension(entry.m_FileName))
            candidates.push_back(entry.m_FileName);
    }
    std::vector<std::string> listed;
    for (const AccountFolderEntry& entry : entries) {
        const std::string& name = entry.m_FileName;
        if (entry.m_Kind == OTHER_FILE || !HasAccountExtension(name))
            continue;
        // A readable file with the account marker stays listed even as CHECK1I.TLR. EndsWith must
        // be tested before OwnerOfInfoFile is called.
        bool isInfoFile = entry.m_Kind == UNREADABLE_FILE && EndsWith(name, INFO_SUFFIX) &&
                          Contains(candidates, OwnerOfInfoFile(name));
        if (!isInfoFile)
            listed.push_back(name);
    }
    std::sort(listed.begin(), listed.end(), ListsBefore);
    return listed;
}

bool AccountPathFits(const std::string& accountPath)
{
    if (!PathFitsFileLayer(accountPath))
        return false;
    for (const AccountCompanion& companion : AccountCompanions(accountPath)) {
        if (!PathFitsFileLayer(companion.m_Path))
            return false;
    }
    return true;
}

std::string FirstFreeAccountFileName(const std::function<bool(const std::string&)>& isTaken)
{
    for (int number = 1; number <= LAST_ACCOUNT_NUMBER; ++number) {
        std::string stem = "CHECK" + std::to_string(number);
        std::string name = stem + ACCOUNT_EXTENSION;
        // With CHECK1.TLR and CHECK2I.TLR present, the result is CHECK3.TLR: number 2 is passed
        // over so that the new account does not take up a stray information file.
        if (!isTaken(name) && !isTaken(stem + INFO_SUFFIX))
            return name;
    }
    return std::string();
}
