// OFX 1.02 in SGML (header OFXHEADER:100, DATA:OFXSGML, VERSION:102, CHARSET:1252), CRLF
// line ends: one bank statement of a checking account in US dollars whose account id is
// the account number of the account's information (else the account's name) cut to 22
// characters, DTSTART and DTEND the first and last dates,
// one STMTTRN per transaction and LEDGERBAL the ending balance as of the last date.
//
// Each STMTTRN: TRNTYPE CHECK for a numbered transaction, otherwise DEBIT or CREDIT by
// sign; DTPOSTED at noon; TRNAMT signed; FITID built from the date, the check number,
// the amount in cents and the ordinal among transactions equal in all three, so the
// same transaction gets the same FITID in every export; CHECKNUM; NAME the first 32
// characters of the description and MEMO the whole of it when it is longer.
#pragma once

#include "export/AccountExport.h"

ExportResult EncodeOfxExport(const ExportInput& input);
