// QIF for a bank account, in the system code page with CRLF line ends:
//   !Type:Bank, then per transaction D (mm/dd/yyyy), T (deposit minus payment), N (the
//   check number, when there is one), P (the description), CX (when reconciled) and ^.
// The account's opening-balance transaction is written as P"Opening Balance" with the
// account's own name as its category, L[name], the form importers take as an opening
// balance.
#pragma once

#include "export/AccountExport.h"

ExportResult EncodeQifExport(const ExportInput& input);
