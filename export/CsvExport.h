// CSV as RFC 4180 describes it, for spreadsheets and finance programs: UTF-8 with a
// byte-order mark, CRLF line ends, a header row, then one row per transaction:
//   Date,Num,Description,Payment,Deposit,Reconciled,Balance
// Dates are yyyy-mm-dd, amounts have a full stop and two decimals and are empty when
// zero; Balance is the running balance. A field holding a comma, a quotation mark or a
// line break is quoted, and a Num or Description that a spreadsheet would run as a
// formula gets a leading apostrophe.
#pragma once

#include "export/AccountExport.h"

ExportResult EncodeCsvExport(const ExportInput& input);
