// Every resource, command, dialog and control identifier of the program, by kind.
// Also included by the resource script, so it holds only #defines.
#pragma once

// clang-format off: the values stand in one column

// ---- Resources ---------------------------------------------------------------
#define IDR_ACCELERATORS            1020
#define IDR_CHART_ACCELERATORS      1021    // the balance chart window's keys

// ---- Named resources: the resource script takes the bare names, the program their texts
#define RES_PROGRAM_ICON_NAME       TilloraIcon
#define RES_HAND_CURSOR_NAME        HAND
#define RES_MAIN_MENU_NAME          TilloraMenu
#define RES_INTRO_PICTURE_NAME      IntroScr        // 291 x 162, start-up screen
#define RES_NOTICE_PICTURE_NAME     CopyRight       // 320 x 50, below it

#define RES_NAME_TEXT_(name)        #name
#define RES_NAME_TEXT(name)         RES_NAME_TEXT_(name)
#define RES_PROGRAM_ICON            RES_NAME_TEXT(RES_PROGRAM_ICON_NAME)
#define RES_HAND_CURSOR             RES_NAME_TEXT(RES_HAND_CURSOR_NAME)
#define RES_MAIN_MENU               RES_NAME_TEXT(RES_MAIN_MENU_NAME)
#define RES_INTRO_PICTURE           RES_NAME_TEXT(RES_INTRO_PICTURE_NAME)
#define RES_NOTICE_PICTURE          RES_NAME_TEXT(RES_NOTICE_PICTURE_NAME)

// ---- Menu commands (1000 to 1047) --------------------------------------------
#define IDM_ABOUT                   1000
#define IDM_QUIT_REQUEST            1001    // internal: the start-up choices quit through it
#define IDM_CREATE_ACCOUNT          1002
#define IDM_OPEN_ACCOUNT            1003
#define IDM_DELETE_ACCOUNT          1004
#define IDM_PRINT                   1007
#define IDM_NEW_TRANSACTION         1008
#define IDM_DELETE_TRANSACTION      1009
#define IDM_BALANCE                 1010
#define IDM_VIEW_ALL                1011
#define IDM_VIEW_CURRENT            1012
#define IDM_HELP                    1016
#define IDM_INSERT_DATE             1017
#define IDM_CALCULATOR              1022
#define IDM_EXIT                    1023
#define IDM_DATE_FORMAT_FIRST       1026    // 1026 + date format index (0 to 3)
#define IDM_DATE_MMDDYY             1026
#define IDM_DATE_DDMMYY             1027
#define IDM_DATE_YYMMDD             1028
#define IDM_DATE_YYDDMM             1029
#define IDM_RENAME_ACCOUNT          1030
#define IDM_EXPORT_ACCOUNT          1031
#define IDM_CREATE_PASSWORD         1035
#define IDM_CHANGE_PASSWORD         1036
#define IDM_REMOVE_PASSWORD         1037
#define IDM_ACCOUNT_INFO            1038
#define IDM_FIND                    1040
#define IDM_IMPORT_STATEMENT        1041
#define IDM_BALANCE_CHART           1045
#define IDM_FIND_NEXT               1046
#define IDM_UNDO                    1047
#define IDM_REDO                    1048
#define IDM_CHART_COPY              1049    // Ctrl+C in the balance chart window

// ---- Register cells: control identifier = 1130 + cell index -------------------
#define IDC_FIRST_CELL              1130
#define IDC_OPENING_BALANCE         1263    // cell index 133
#define IDC_ENDING_BALANCE          1264    // cell index 134

// ---- Dialog buttons: the values of IDOK and IDCANCEL, for the portable tables -----
#define IDC_DIALOG_OK               1
#define IDC_DIALOG_CANCEL           2
#define IDC_RETRY                   4       // dialog 16

// ---- Dialog controls ------------------------------------------------------------
#define IDC_DIALOG_CLOSE            845     // the white square that closes every list

// ---- Dialogs: controls that dialog procedures use ---------------------------------
#define IDC_PRINT_ALL               1000    // dialog 0
#define IDC_PRINT_SOME              1001
#define IDC_START_CREATE            1032    // start-up choices, dialogs 7 and 12
#define IDC_START_OPEN              1033
#define IDC_START_RECENT            1034
#define IDC_PRINT_FROM              2100    // dialog 0
#define IDC_PRINT_TO                2101
#define IDC_ACCOUNT_LIST            2110    // list box of dialogs 1 and 3; account name in 2
#define IDC_ACCOUNT_FILE_NAME       2113
#define IDC_ENTRY_EDIT              2120    // dialogs 4, 5, 6 and 10
#define IDC_OLD_NAME                2200    // dialog 11
#define IDC_NEW_NAME                2201
#define IDC_HOT_LINK                2220    // dialog 9
#define IDC_PASSWORD_EDIT           2300    // dialogs 13 to 19
#define IDC_NEW_PASSWORD_EDIT       2301    // dialog 18
#define IDC_FIND_TEXT               2310    // dialog 20
#define IDC_FIND_WHOLE_WORD         2311
#define IDC_FIND_MATCH_CASE         2312
#define IDC_INFO_INSTITUTION        2320    // dialog 21
#define IDC_INFO_ADDRESS            2321
#define IDC_INFO_PHONE              2322
#define IDC_INFO_ACCOUNT_NUMBER     2323
#define IDC_INFO_ACCOUNT_TYPE       2324
#define IDC_INFO_INTEREST_RATE      2325
#define IDC_INFO_NOTES              2326
#define IDC_CSV_PREVIEW             2400    // dialog 22: the first rows of a CSV file
#define IDC_CSV_DATE_COLUMN         2401
#define IDC_CSV_DESCRIPTION_COLUMN  2402
#define IDC_CSV_MEMO_COLUMN         2403
#define IDC_CSV_NUMBER_COLUMN       2404
#define IDC_CSV_AMOUNT_COLUMN       2405
#define IDC_CSV_DEBIT_COLUMN        2406
#define IDC_CSV_CREDIT_COLUMN       2407
#define IDC_CSV_DATE_ORDER          2408
#define IDC_CSV_DELIMITER           2409
#define IDC_CSV_SKIP_LINES          2410
#define IDC_CSV_HAS_HEADER          2411
#define IDC_CSV_DECIMAL_COMMA       2412
#define IDC_CSV_AMOUNT_SIGN         2413
#define IDC_CSV_SIGN_COLUMN         2414
#define IDC_IMPORT_LINES            2420    // dialog 23: every line of the statement
#define IDC_IMPORT_SUMMARY          2421
#define IDC_STATEMENT_LIST          2430    // dialog 24: the statements of a file
#define IDC_PRINTING_DOCUMENT       3070    // dialog 8

// ---- The balance chart window ------------------------------------------------------
#define IDC_CHART_SPAN_3_MONTHS     2430    // the span choice: 2430 + the span (0 to 2)
#define IDC_CHART_SPAN_12_MONTHS    2431
#define IDC_CHART_SPAN_ALL          2432
#define IDC_CHART_POINT             2433    // the date and balance at the cursor
#define IDC_CHART_PLOT              2434
#define IDC_CHART_MONTHS            2435    // the list of months

// ---- Dialog labels: each dialog numbers its texts and frames from 2500 -------------
#define IDC_LABEL_1                 2500
#define IDC_LABEL_2                 2501
#define IDC_LABEL_3                 2502
#define IDC_LABEL_4                 2503
#define IDC_LABEL_5                 2504
#define IDC_LABEL_6                 2505
#define IDC_LABEL_7                 2506
#define IDC_LABEL_8                 2507
#define IDC_LABEL_9                 2508
#define IDC_LABEL_10                2509
#define IDC_LABEL_11                2510
#define IDC_LABEL_12                2511
#define IDC_LABEL_13                2512
#define IDC_STATEMENT_PROMPT        IDC_LABEL_2     // the statement-date step's text (dialog 6)
// clang-format on
