// Which files of the account folder are accounts, the order in which the account lists
// show them, and the file name a new account gets. Files are told apart by their names
// and first bytes only; an account's own name never becomes part of a path.
#pragma once

#include <functional>
#include <string>
#include <vector>

extern const char FIRST_ACCOUNT_FILE_NAME[];    // "CHECK1.TLR"
extern const char SAMPLE_ACCOUNT_FILE_NAME[];   // "SAMPLE.TLR"

enum AccountFileKind {
    ACCOUNT_FILE,           // its first byte is the account marker
    OTHER_FILE,             // readable, and not an account
    UNREADABLE_FILE,        // could not be read (locked by another program): may be an account
};

struct AccountFolderEntry {
    std::string m_FileName;
    AccountFileKind m_Kind;
};

// Names compare without regard to case, as the file system compares them.
bool SameFileName(const std::string& a, const std::string& b);
bool HasAccountExtension(const std::string& fileName);

// The files the account lists offer and the number of accounts counts: names ending in
// ".TLR" whose first byte says they are accounts, and those that cannot be read, less the
// information files among the latter (a name ending in "I.TLR" whose stem without that
// "I" names another file offered here). An account file is offered whatever its name.
// CHECK1.TLR comes first, then SAMPLE.TLR, then the others by name.
std::vector<std::string> ListedAccountFiles(const std::vector<AccountFolderEntry>& entries);

// Whether an account can live at this path: it and the paths of all its companions (the
// information file's is one character longer) fit the file layer's path limit.
bool AccountPathFits(const std::string& accountPath);

constexpr int LAST_ACCOUNT_NUMBER = 99999;

// The first of CHECK1.TLR, CHECK2.TLR, CHECK3.TLR, ... for which neither that name nor the
// name of its information file (CHECK1I.TLR) is taken, so a new account never replaces
// any file. Empty when every number up to LAST_ACCOUNT_NUMBER is taken.
std::string FirstFreeAccountFileName(const std::function<bool(const std::string&)>& isTaken);
