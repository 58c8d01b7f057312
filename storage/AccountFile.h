// Loading the open account from its file and saving it back, on g_AccountState.
#pragma once

// Reads the file into the account's header and appends its transactions to the account's
// list, which the caller has emptied. Returns whether the account can be shown; when not,
// the reason has been shown to the user.
bool LoadAccountFile(const char* path);

// Writes the open account to its current path. The file is replaced in one step, so a
// failed save leaves the previous file as it was; the failure is shown to the user.
void SaveAccountFile();
