// The date messages and labels shown in windows: the list of accepted date forms and the
// prompt of the statement-date step of a new account.
#pragma once

#include <windows.h>

// Kinds of ShowFormatError, by what the refused date was for.
enum DateErrorKind {
    DATE_ERROR_REGISTER = 0,
    DATE_ERROR_STATEMENT = 1,
    DATE_ERROR_RANGE_FROM = 2,
    DATE_ERROR_RANGE_TO = 3,
};

// Shows, owned by owner, the message listing the accepted forms of a date in the current
// format of SharedDate, with today's date as the example.
void ShowFormatError(HWND owner, int kind);

// Replaces the label of the statement-date dialog with the prompt that names no format.
void SetStatementPrompt(HWND dialog);
