// Loading the open account from its file and saving it back, on g_AccountState, with the
// messages that tell the user what became of it.
#pragma once

struct TransactionNode;

// Reads the file into the account's header and appends its transactions to the account's
// list, which the caller has emptied. Returns whether the account can be shown; when not,
// the reason has been shown to the user. A damaged file opens without the records that
// could not be read, after the user has been told where its original bytes were kept.
bool LoadAccountFile(const char* path);

// Writes the open account to its current path, then its information file; the edited
// transaction (the register's focused row, or null) first goes to its place in date order.
// The file is replaced in one step, so a failed save leaves the previous file as it was;
// the failure is shown to the user, and the save stays pending until one succeeds. Returns
// whether the account file was written.
bool SaveAccountFile(TransactionNode* edited);

// Whether an account is open whose file or information texts hold less than memory does:
// a save of either failed and has not been made good since.
bool IsSavePending();

// At a close request or at logoff: writes the account when a save of it or of its
// information texts is pending, without a message. Returns whether nothing is left unsaved.
bool RetryPendingSave(TransactionNode* edited);

// The one listener told that the open account may now hold other transactions: after every
// save (memory holds the change whether or not the file took it), after an account was
// opened, closed or renamed, and when the dates are shown in another format. A window that follows the open account sets it while it is
// open; it must only post itself a message, since it is told in the middle of commands.
void SetOpenAccountListener(void (*listener)());
void TellOpenAccountListener();

// "Unable to open account <path>." (caption "File Read Error"), owned by the main window.
void ShowUnableToOpenMessage(const char* path);
// The save failure message (caption "Error Saving File"), owned by the main window.
void ShowSaveFailedMessage();
// "The account information could not be saved to <file>." (caption "Account Info"), owned
// by the main window.
void ShowAccountInfoNotSaved();
