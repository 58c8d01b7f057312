// Dialog 21 "Checking Account Info": the seven account-information texts, one field each.
#pragma once

#include <windows.h>

#include "storage/AcctInfoCreditCard.h"

#include <string>

// Shows texts 0 to 6 in fields 2320 to 2326. OK ends with IDOK and the fields' texts in
// texts (line breaks as CR LF); Cancel and Esc end with IDCANCEL and leave texts as they
// were. Other results are those of RunModalDialog.
int RunAccountInfoDialog(HWND owner, std::string (&texts)[ACCT_INFO_TEXT_COUNT]);
