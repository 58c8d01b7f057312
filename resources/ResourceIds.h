// Every resource, command, dialog and control identifier of the program, by kind.
// Also included by the resource script, so it holds only #defines.
#pragma once

// ---- Resources ---------------------------------------------------------------
#define IDR_ACCELERATORS            1020

// ---- Menu commands (1000 to 1040) --------------------------------------------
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

// ---- Register cells: control identifier = 1130 + cell index -------------------
#define IDC_FIRST_CELL              1130
#define IDC_OPENING_BALANCE         1263    // cell index 133
#define IDC_ENDING_BALANCE          1264    // cell index 134

// ---- Dialog controls ------------------------------------------------------------
#define IDC_DIALOG_CLOSE            845

// ---- Dates ----------------------------------------------------------------------
#define IDC_STATEMENT_PROMPT        2501    // label of the statement-date step (dialog 6)
