// Hand-written statement files of the shapes banks send, byte for byte.
#pragma once

#include <string>

// OFX 1.02: SGML header lines, leaf elements not closed, CRLF, Windows-1252 text ("Café"
// as the byte 0xE9), entities, a check with leading zeros, a ledger balance.
inline const std::string g_Ofx102 =
    "OFXHEADER:100\r\n"
    "DATA:OFXSGML\r\n"
    "VERSION:102\r\n"
    "SECURITY:NONE\r\n"
    "ENCODING:USASCII\r\n"
    "CHARSET:1252\r\n"
    "COMPRESSION:NONE\r\n"
    "OLDFILEUID:NONE\r\n"
    "NEWFILEUID:NONE\r\n"
    "\r\n"
    "<OFX>\r\n"                                     // line 11
    "<SIGNONMSGSRSV1>\r\n"
    "<SONRS>\r\n"
    "<STATUS>\r\n"
    "<CODE>0\r\n"
    "<SEVERITY>INFO\r\n"
    "</STATUS>\r\n"
    "<DTSERVER>20240201120000[-5:EST]\r\n"
    "<LANGUAGE>ENG\r\n"
    "</SONRS>\r\n"                                  // line 20
    "</SIGNONMSGSRSV1>\r\n"
    "<BANKMSGSRSV1>\r\n"
    "<STMTTRNRS>\r\n"
    "<TRNUID>1\r\n"
    "<STATUS>\r\n"
    "<CODE>0\r\n"
    "<SEVERITY>INFO\r\n"
    "</STATUS>\r\n"
    "<STMTRS>\r\n"
    "<CURDEF>USD\r\n"                               // line 30
    "<BANKACCTFROM>\r\n"
    "<BANKID>121000248\r\n"
    "<ACCTID>000123456789\r\n"
    "<ACCTTYPE>CHECKING\r\n"
    "</BANKACCTFROM>\r\n"
    "<BANKTRANLIST>\r\n"
    "<DTSTART>20240101\r\n"
    "<DTEND>20240131\r\n"
    "<STMTTRN>\r\n"                                 // line 39
    "<TRNTYPE>CHECK\r\n"
    "<DTPOSTED>20240105120000[-5:EST]\r\n"
    "<TRNAMT>-125.00\r\n"
    "<FITID>20240105-0001\r\n"
    "<CHECKNUM>0000101\r\n"
    "<NAME>CHECK 101\r\n"
    "</STMTTRN>\r\n"
    "<STMTTRN>\r\n"                                 // line 47
    "<TRNTYPE>POS\r\n"
    "<DTPOSTED>20240108\r\n"
    "<TRNAMT>-45.2\r\n"
    "<FITID>20240108-0002\r\n"
    "<NAME>SMITH &amp; SONS HARDWARE\r\n"
    "<MEMO>POS PURCHASE &lt;4411&gt;\r\n"
    "</STMTTRN>\r\n"
    "<STMTTRN>\r\n"                                 // line 55
    "<TRNTYPE>CREDIT\r\n"
    "<DTPOSTED>20240115\r\n"
    "<TRNAMT>1500.00\r\n"
    "<FITID>20240115-0003\r\n"
    "<NAME>PAYROLL ACME CORP\r\n"
    "</STMTTRN>\r\n"
    "<STMTTRN>\r\n"                                 // line 62
    "<TRNTYPE>POS\r\n"
    "<DTPOSTED>20240120\r\n"
    "<TRNAMT>-3.75\r\n"
    "<FITID>20240120-0004\r\n"
    "<NAME>Caf\xE9 Roma\r\n"
    "</STMTTRN>\r\n"
    "</BANKTRANLIST>\r\n"
    "<LEDGERBAL>\r\n"
    "<BALAMT>2326.05\r\n"
    "<DTASOF>20240131\r\n"
    "</LEDGERBAL>\r\n"
    "</STMTRS>\r\n"
    "</STMTTRNRS>\r\n"
    "</BANKMSGSRSV1>\r\n"
    "</OFX>\r\n";

// OFX 2.1.1: XML declaration and OFX processing instruction, every element closed, LF,
// UTF-8 text, the payee in a PAYEE aggregate, a numeric entity, a CDATA section and a
// comment, the ledger balance negative.
inline const std::string g_Ofx211 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
    "<OFX>\n"
    "  <SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
    "    <DTSERVER>20240310083000.000[+1:CET]</DTSERVER><LANGUAGE>DEU</LANGUAGE></SONRS></SIGNONMSGSRSV1>\n"
    "  <BANKMSGSRSV1>\n"
    "    <STMTTRNRS>\n"
    "      <TRNUID>0</TRNUID>\n"
    "      <STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
    "      <STMTRS>\n"                                                  // line 10
    "        <CURDEF>EUR</CURDEF>\n"
    "        <BANKACCTFROM><BANKID>10020030</BANKID><ACCTID>4711</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\n"
    "        <BANKTRANLIST>\n"
    "          <DTSTART>20240301</DTSTART><DTEND>20240310</DTEND>\n"
    "          <STMTTRN>\n"                                             // line 15
    "            <TRNTYPE>DEBIT</TRNTYPE>\n"
    "            <DTPOSTED>20240303000000.000[+1:CET]</DTPOSTED>\n"
    "            <TRNAMT>-12.34</TRNAMT>\n"
    "            <FITID>A-1001</FITID>\n"
    "            <PAYEE><NAME>B\xC3\xA4"
    "ckerei M\xC3\xBCller</NAME><ADDR1>Hauptstr. 1</ADDR1><CITY>Bonn</CITY></PAYEE>\n"
    "            <MEMO>Br\xC3\xB6tchen &#8364; 2</MEMO>\n"
    "          </STMTTRN>\n"
    "          <!-- a standing order -->\n"
    "          <STMTTRN>\n"                                             // line 24
    "            <TRNTYPE>DIRECTDEBIT</TRNTYPE>\n"
    "            <DTPOSTED>20240305</DTPOSTED>\n"
    "            <TRNAMT>-800.00</TRNAMT>\n"
    "            <FITID>A-1002</FITID>\n"
    "            <NAME><![CDATA[Rent <March>]]></NAME>\n"
    "          </STMTTRN>\n"
    "        </BANKTRANLIST>\n"
    "        <LEDGERBAL><BALAMT>-150.10</BALAMT><DTASOF>20240310120000</DTASOF></LEDGERBAL>\n"
    "      </STMTRS>\n"
    "    </STMTTRNRS>\n"
    "  </BANKMSGSRSV1>\n"
    "</OFX>\n";

// QFX: OFX 1.02 with Intuit's extra elements, a decimal comma in TRNAMT and no ledger balance.
inline const std::string g_Qfx =
    "OFXHEADER:100\n"
    "DATA:OFXSGML\n"
    "VERSION:102\n"
    "SECURITY:NONE\n"
    "ENCODING:USASCII\n"
    "CHARSET:1252\n"
    "COMPRESSION:NONE\n"
    "OLDFILEUID:NONE\n"
    "NEWFILEUID:NONE\n"
    "\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240402\n"
    "<LANGUAGE>ENG<INTU.BID>3000<INTU.USERID>jdoe</SONRS></SIGNONMSGSRSV1>\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
    "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>999<ACCTID>55<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
    "<BANKTRANLIST><DTSTART>20240401<DTEND>20240402\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240401<TRNAMT>-9,99<FITID>Q1<NAME>STREAMING<INTU.XFERTYPE>NONE</STMTTRN>\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240401<TRNAMT>-9,99<FITID>Q2<NAME>STREAMING</STMTTRN>\n"
    "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// QIF from a program that writes an !Account block, MM/DD/YY dates and thousands commas.
inline const std::string g_QifMonthDayYear =
    "!Account\n"
    "NChecking\n"
    "TBank\n"
    "^\n"
    "!Type:Bank\n"
    "D01/05/24\n"       // line 6
    "T-125.00\n"
    "N101\n"
    "PCheck 101\n"
    "^\n"
    "D1/8/24\n"         // line 11
    "T-45.20\n"
    "PSmith & Sons\n"
    "MPOS purchase\n"
    "LHome:Hardware\n"
    "^\n"
    "D01/15/24\n"       // line 17
    "T1,500.00\n"
    "PPayroll\n"
    "CX\n"
    "^\n";

// QIF with DD/MM/YYYY, told by a day past 12, CRLF, and no "^" after the last record.
inline const std::string g_QifDayMonthYear =
    "!Type:Bank\r\n"
    "D05/01/2024\r\n"
    "T-12.50\r\n"
    "PBakery\r\n"
    "^\r\n"
    "D20/01/2024\r\n"
    "T-3.00\r\n"
    "PCaf\xE9\r\n";

// QIF with the apostrophe year of the 2000s, padded with spaces as Quicken writes them.
inline const std::string g_QifApostropheYear =
    "!Type:Bank\n"
    "D1/5'09\n"
    "T-20.00\n"
    "PGas\n"
    "^\n"
    "D 1/ 6' 9\n"
    "U-7.25\n"
    "T-7.25\n"
    "PNewsstand\n"
    "^\n"
    "D12/31'09\n"
    "T100.00\n"
    "PDeposit\n"
    "^\n";

// CSV of a German bank: semicolons, decimal commas, thousands points, leading lines before
// the header, a quoted field holding the delimiter, a running balance column.
inline const std::string g_CsvSemicolonDecimalComma =
    "Kontonummer:;12345678\r\n"
    "Zeitraum:;01.01.2024 - 31.01.2024\r\n"
    "\r\n"
    "Buchungstag;Verwendungszweck;Betrag;Saldo\r\n"
    "05.01.2024;Miete Januar;-850,00;1.150,00\r\n"              // line 5
    "08.01.2024;\"Supermarkt; Filiale 12\";-45,20;1.104,80\r\n"
    "15.01.2024;Gehalt;2.500,00;3.604,80\r\n";

// CSV of a British bank: money paid out and paid in in two columns, DD/MM/YYYY.
inline const std::string g_CsvDebitCredit =
    "Date,Description,Paid out,Paid in,Balance\n"
    "02/01/2024,DIRECT DEBIT COUNCIL TAX,120.00,,1880.00\n"
    "03/01/2024,\"TESCO STORES 2231, LONDON\",54.32,,1825.68\n"
    "05/01/2024,SALARY,,2100.00,3925.68\n"
    "28/01/2024,\"CHEQUE \"\"104\"\"\",40.00,,3885.68\n";

// CSV with a UTF-8 byte-order mark, ISO dates, a check number column and curly quotes.
inline const std::string g_CsvByteOrderMark =
    "\xEF\xBB\xBF"
    "Date,Check Number,Payee,Amount\r\n"
    "2024-02-01,,Caf\xC3\xA9 Central,-4.50\r\n"
    "2024-02-02,1043,Landlord,-950.00\r\n"
    "2024-02-03,,Refund \xE2\x80\x9CStore\xE2\x80\x9D,12.00\r\n";

// OFX 1.02 of one sign-on with three statements: checking (with a transfer that names the
// other account in BANKACCTTO), savings, and a credit card; an investment statement
// between them whose cash line must not come in.
inline const std::string g_OfxThreeStatements =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nENCODING:USASCII\r\nCHARSET:1252\r\n\r\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240301</SONRS>"
    "</SIGNONMSGSRSV1>\r\n"
    "<BANKMSGSRSV1>\r\n"
    "<STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>021000021<ACCTID>000111228027<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20240201<DTEND>20240229\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240205<TRNAMT>-40.00<FITID>C1<NAME>ATM WITHDRAWAL</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20240210<TRNAMT>-200.00<FITID>C2<NAME>TO SAVINGS\r\n"
    "<BANKACCTTO><BANKID>021000021<ACCTID>999999999999<ACCTTYPE>SAVINGS</BANKACCTTO></STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240215<TRNAMT>1500.00<FITID>C3<NAME>PAYROLL</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>3260.00<DTASOF>20240229</LEDGERBAL></STMTRS></STMTTRNRS>\r\n"
    "<STMTTRNRS><TRNUID>2<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>021000021<ACCTID>55510004417<ACCTTYPE>SAVINGS</BANKACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20240201<DTEND>20240229\r\n"
    "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20240210<TRNAMT>200.00<FITID>C2<NAME>FROM CHECKING</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>10200.00<DTASOF>20240229</LEDGERBAL></STMTRS></STMTTRNRS>\r\n"
    "</BANKMSGSRSV1>\r\n"
    "<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>3<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<INVSTMTRS><DTASOF>20240229<CURDEF>USD<INVACCTFROM><BROKERID>broker.example<ACCTID>X77</INVACCTFROM>\r\n"
    "<INVTRANLIST><DTSTART>20240201<DTEND>20240229\r\n"
    "<INVBANKTRAN><STMTTRN><TRNTYPE>DIV<DTPOSTED>20240220<TRNAMT>12.34<FITID>I1<NAME>DIVIDEND</STMTTRN>"
    "<SUBACCTFUND>CASH</INVBANKTRAN>\r\n"
    "</INVTRANLIST><INVBAL><AVAILCASH>12.34<MARGINBALANCE>0<SHORTBALANCE>0</INVBAL></INVSTMTRS>"
    "</INVSTMTTRNRS></INVSTMTMSGSRSV1>\r\n"
    "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>4<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<CCSTMTRS><CURDEF>USD<CCACCTFROM><ACCTID>4000123412349911</CCACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20240201<DTEND>20240229\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240203<TRNAMT>-25.99<FITID>K1<NAME>BOOKSHOP</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240226<TRNAMT>25.99<FITID>K2<NAME>BOOKSHOP REFUND</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>-0.00<DTASOF>20240229</LEDGERBAL></CCSTMTRS></CCSTMTTRNRS>"
    "</CREDITCARDMSGSRSV1></OFX>\r\n";

// An investment statement alone: its cash line sits in INVBANKTRAN.
inline const std::string g_OfxInvestment =
    "<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\" VERSION=\"220\"?>\n"
    "<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1</TRNUID>\n"
    "<INVSTMTRS><DTASOF>20240229</DTASOF><CURDEF>USD</CURDEF>\n"
    "<INVACCTFROM><BROKERID>broker.example</BROKERID><ACCTID>X77</ACCTID></INVACCTFROM>\n"
    "<INVTRANLIST><DTSTART>20240201</DTSTART><DTEND>20240229</DTEND>\n"
    "<INVBANKTRAN><STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20240205</DTPOSTED><TRNAMT>500.00</TRNAMT>"
    "<FITID>I9</FITID><NAME>DEPOSIT</NAME></STMTTRN><SUBACCTFUND>CASH</SUBACCTFUND></INVBANKTRAN>\n"
    "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>\n";

// A sign-on reply and an account list, but no statement.
inline const std::string g_OfxAccountList =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240301</SONRS>"
    "</SIGNONMSGSRSV1><SIGNUPMSGSRSV1><ACCTINFOTRNRS><TRNUID>1<ACCTINFORS><DTACCTUP>20240301<ACCTINFO>"
    "<DESC>Checking<BANKACCTINFO><BANKACCTFROM><BANKID>1<ACCTID>42<ACCTTYPE>CHECKING</BANKACCTFROM>"
    "<SUPTXDL>Y<XFERSRC>Y<XFERDEST>Y<SVCSTATUS>ACTIVE</BANKACCTINFO></ACCTINFO></ACCTINFORS>"
    "</ACCTINFOTRNRS></SIGNUPMSGSRSV1></OFX>\n";

// A US bank's CSV whose header ends with a separator: one more cell than its rows, and
// a running balance that must not be taken for the amount.
inline const std::string g_CsvTrailingSeparatorHeader =
    "Posting Date,Description,Amount,Type,Balance,\r\n"
    "01/02/2024,COFFEE SHOP,-4.50,DEBIT_CARD,2040.59\r\n"
    "01/03/2024,PAYROLL,1200.00,ACH_CREDIT,3240.59\r\n"
    "01/05/2024,RENT,-1500.00,ACH_DEBIT,1740.59\r\n";

// A payment service's CSV: signed Gross, a Fee and the Net of both.
inline const std::string g_CsvGrossFeeNet =
    "\"Date\",\"Time\",\"Name\",\"Type\",\"Currency\",\"Gross\",\"Fee\",\"Net\"\n"
    "\"02/01/2024\",\"10:15:00\",\"Jane Roe\",\"Payment Received\",\"USD\",\"50.00\",\"-1.75\",\"48.25\"\n"
    "\"02/03/2024\",\"11:00:00\",\"Record Store\",\"Purchase\",\"USD\",\"-19.99\",\"0.00\",\"-19.99\"\n"
    "\"02/04/2024\",\"12:30:00\",\"John Doe\",\"Payment Received\",\"USD\",\"10.00\",\"-0.59\",\"9.41\"\n";

// A CSV of positive amounts whose sign is a column of DR and CR.
inline const std::string g_CsvDebitCreditWords =
    "Date,Narrative,Amount,Dr/Cr\n"
    "15/03/2024,WOOLWORTHS,85.10,DR\n"
    "16/03/2024,SALARY,2400.00,CR\n"
    "18/03/2024,PETROL,60.00,dr\n";

// A card statement whose refunds are marked CR and whose charges are not marked at all.
inline const std::string g_CsvCardRefundsMarkedCr =
    "Transaction Date,Details,Amount,Credit\n"
    "2024-04-02,AIRLINE TICKET,412.00,\n"
    "2024-04-09,AIRLINE REFUND,412.00,CR\n"
    "2024-04-10,GROCER,23.45,\n";

// Amounts with currency signs and a sign set apart by a space.
inline const std::string g_CsvCurrencySigns =
    "Date,Description,Amount\n"
    "03/01/2024,Deposit,\"$1,250.00\"\n"
    "03/02/2024,Shop UK,\xC2\xA3"
    "99.99\n"
    "03/03/2024,Refund,+ $73.01\n"
    "03/04/2024,Fee,- $12.01\n"
    "03/05/2024,Parking,-12.34 \xE2\x82\xAC\n";

// A British bank's CSV whose money paid out carries a minus.
inline const std::string g_CsvSignedPaidOut =
    "Date,Description,Paid out,Paid in,Balance\n"
    "02/01/2024,COUNCIL TAX,-120.00,,1880.00\n"
    "05/01/2024,SALARY,,2100.00,3980.00\n"
    "06/01/2024,CASHBACK,,-5.00,3985.00\n";
