/*
 * Describes the program's dialogs as constant tables: a style, size and title for each, and a list
 * of its controls. A DialogId is an index into both g_DialogDescriptors and g_ControlLists, so the
 * two arrays must keep the same order. InitDialogControlTables copies the list pointers into
 * g_DialogControlIndex, which DialogControlsOf reads; before that call the lookup gives null for
 * each dialog, whereas DialogDescriptorOf needs no preparation. A control list carries no count
 * and is read up to its terminator.
 */
#include "ui/DialogTables.h"

#include "resources/ResourceIds.h"
#include "resources/Version.h"

namespace {

using namespace DialogStyle;

// Visible is left out because the platform shows a modal dialog by itself. A modeless dialog would
// stay hidden, so the Printing and Find descriptors add Visible.
constexpr uint32_t DIALOG = Popup | Caption;
// The Static kinds are numbers in the same low bits, not separate flags, so a style may hold just
// one of them. StaticCenter (1) combined with StaticRight (2) would give 3, which is StaticIcon.
constexpr uint32_t LABEL = Visible | StaticLeft;
constexpr uint32_t LABEL_CENTRED = Visible | StaticCenter;
// Right-aligned, so that the words end next to their field: in the account info dialog the labels
// end at 3 + 50 = 53 and the fields start at 56.
constexpr uint32_t INFO_LABEL = Visible | TabStop | StaticRight;
// The lists make this frame 2 units high and nearly as wide as the dialog, so that it works as a
// rule above the explanatory text.
constexpr uint32_t SEPARATOR = Visible | StaticBlackFrame;
// Neither button style includes TabStop; the lists of the statement import dialogs add it entry by
// entry.
constexpr uint32_t BUTTON_PLAIN = Visible | PushButton;
// Enter presses the default button, so a list has at most one control of this style.
constexpr uint32_t BUTTON_DEFAULT = Visible | DefPushButton;
// Fields scroll as text is typed past their edge, so they take texts longer than they show.
constexpr uint32_t FIELD = Visible | Border | TabStop | EditLeft | EditAutoHScroll;
// EditWantReturn makes Enter start a new line instead of pressing a default button. Without
// EditAutoHScroll, long lines wrap at the edge of the field.
constexpr uint32_t FIELD_MULTILINE =
    Visible | Border | VScroll | TabStop | EditMultiline | EditAutoVScroll | EditWantReturn;
// Without ListNotify the dialog would not be told of selections and double clicks in the list.
constexpr uint32_t ACCOUNT_LIST = Visible | Border | VScroll | TabStop | ListNotify;

// Used wherever an entry has no text, so that the text pointers in these tables are never null.
// Null is kept for the class name that marks the end of a list.
constexpr const char16_t NONE[] = u"";
// Window class names are compared without regard to case, so both spellings of STATIC and of
// BUTTON name the same platform class.
constexpr const char16_t STATIC_UPPER[] = u"STATIC";
constexpr const char16_t STATIC_LOWER[] = u"static";
constexpr const char16_t BUTTON_UPPER[] = u"BUTTON";
constexpr const char16_t BUTTON_LOWER[] = u"button";
constexpr const char16_t EDIT[] = u"EDIT";
constexpr const char16_t LISTBOX[] = u"LISTBOX";
// This is not one of the platform's built-in classes. It has to be registered before the About
// dialog is created, or creating the dialog fails.
constexpr const char16_t HOT_LINK[] = u"HotLinkText";
constexpr const char16_t COMBOBOX[] = u"COMBOBOX";
// The list view class comes from the common controls library and must be registered before a
// dialog that uses it is created.
constexpr const char16_t LIST_VIEW[] = u"SysListView32";

// The character after & is the access key, pressed together with Alt. The plain variants below are
// for dialogs where the button should have no such key.
constexpr const char16_t OK[] = u"&OK";
constexpr const char16_t CANCEL[] = u"&Cancel";
constexpr const char16_t CANCEL_PLAIN[] = u"Cancel";
constexpr const char16_t QUIT[] = u"&Quit";
constexpr const char16_t ACCOUNT_LABEL[] = u"Account:";
constexpr const char16_t FILE_NAME_LABEL[] = u"File Name:";
constexpr const char16_t SAMPLE_FILE_NAME[] = u"CHECK1.TLR";
// This text is a window title, where & has no use as an access key; the button below has its own
// text with one.
constexpr const char16_t CREATE_ACCOUNT[] = u"Create New Account";
constexpr const char16_t CREATE_NEW_BUTTON[] = u"Create &New Account";
constexpr const char16_t OPEN_EXISTING_BUTTON[] = u"&Open Existing Account";
constexpr const char16_t ENTER_PASSWORD[] = u"Enter Password:";
constexpr const char16_t DOLLAR[] = u"$";

// Fills the last two fields with the same values for each control, so that a row shows just what
// differs: place, size, identifier, style, class and text.
constexpr ControlDescriptor Control(uint16_t x, uint16_t y, uint16_t cx, uint16_t cy, uint16_t id, uint32_t style,
                                    const char16_t* className, const char16_t* text)
{
    return ControlDescriptor{x, y, cx, cy, id, style, className, text, 0, {}};
}

// Every list ends with this white one-unit square, then the terminator.
constexpr ControlDescriptor CLOSING =
    Control(0, 0, 1, 1, IDC_DIALOG_CLOSE, Visible | StaticWhiteRect, STATIC_LOWER, NONE);
// The null class name is the end mark that loops such as SetControlFonts test. A list without this
// entry would be read past its end.
constexpr ControlDescriptor END = ControlDescriptor{0, 0, 0, 0, 0, 0, nullptr, NONE, 0, {}};

// The radio buttons are not of the automatic kind, so the dialog's code has to check one and clear
// the other itself. The group box reaches from 13 down to 84, which takes in the fields ending at
// 63 + 12 = 75 and leaves the buttons at 96 outside.
const ControlDescriptor g_PrintRangeControls[] = {
    Control(54, 50, 23, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"From:"),
    Control(54, 64, 23, 9, IDC_LABEL_2, LABEL, STATIC_UPPER, u"To:"),
    Control(15, 31, 23, 12, IDC_PRINT_ALL, Visible | RadioButton, BUTTON_UPPER, u"&All"),
    Control(15, 49, 32, 12, IDC_PRINT_SOME, Visible | RadioButton, BUTTON_UPPER, u"&Range"),
    Control(79, 48, 33, 12, IDC_PRINT_FROM, FIELD, EDIT, NONE),
    Control(79, 63, 33, 12, IDC_PRINT_TO, FIELD, EDIT, NONE),
    Control(29, 96, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(76, 96, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(8, 13, 117, 71, IDC_LABEL_5, Visible | GroupBox, BUTTON_LOWER, u"Print Range"),
    CLOSING,
    END,
};

// The file name is a control apart from its caption, with an identifier of its own, so code can
// replace it without touching the caption. It starts at 63, just below the list box, which ends at
// 17 + 43 = 60.
const ControlDescriptor g_OpenAccountControls[] = {
    Control(6, 17, 111, 43, IDC_ACCOUNT_LIST, ACCOUNT_LIST, LISTBOX, NONE),
    Control(50, 63, 70, 9, IDC_ACCOUNT_FILE_NAME, LABEL, STATIC_UPPER, SAMPLE_FILE_NAME),
    Control(26, 79, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(65, 79, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(6, 6, 33, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, ACCOUNT_LABEL),
    Control(6, 63, 37, 9, IDC_LABEL_2, LABEL, STATIC_UPPER, FILE_NAME_LABEL),
    CLOSING,
    END,
};

// IDC_ACCOUNT_LIST is a centred label here, not a list box as in the open and delete lists. Code
// shared between these dialogs may set its text but cannot send it list box messages.
const ControlDescriptor g_DeleteVerificationControls[] = {
    Control(8, 19, 107, 9, IDC_ACCOUNT_LIST, LABEL_CENTRED, STATIC_UPPER, SAMPLE_FILE_NAME),
    Control(6, 6, 33, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, ACCOUNT_LABEL),
    Control(6, 35, 37, 9, IDC_LABEL_2, LABEL, STATIC_UPPER, FILE_NAME_LABEL),
    Control(26, 50, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(65, 50, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(50, 35, 70, 9, IDC_ACCOUNT_FILE_NAME, LABEL, STATIC_UPPER, SAMPLE_FILE_NAME),
    Control(5, 79, 101, 18, IDC_LABEL_3, LABEL, STATIC_UPPER, u"Deletion of this account is permanent."),
    Control(5, 72, 102, 2, IDC_LABEL_4, SEPARATOR, STATIC_LOWER, NONE),
    CLOSING,
    END,
};

// Holds the same controls at the same places as g_OpenAccountControls, only in another order. To
// keep the two dialogs alike, a change of layout has to be made in both lists.
const ControlDescriptor g_DeleteAccountControls[] = {
    Control(6, 17, 111, 43, IDC_ACCOUNT_LIST, ACCOUNT_LIST, LISTBOX, NONE),
    Control(50, 63, 70, 9, IDC_ACCOUNT_FILE_NAME, LABEL, STATIC_UPPER, SAMPLE_FILE_NAME),
    Control(6, 6, 33, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, ACCOUNT_LABEL),
    Control(6, 63, 37, 9, IDC_LABEL_2, LABEL, STATIC_UPPER, FILE_NAME_LABEL),
    Control(26, 79, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(65, 79, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    CLOSING,
    END,
};

// IDC_ENTRY_EDIT is the one input field here as well as in the balance and date lists, so the same
// code can read the entry of each of these dialogs.
const ControlDescriptor g_CreateNameControls[] = {
    Control(5, 18, 111, 12, IDC_ENTRY_EDIT, FIELD, EDIT, NONE),
    Control(26, 38, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(65, 38, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(16, 6, 80, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"Checking Account Name:"),
    Control(5, 69, 111, 27, IDC_LABEL_2, LABEL, STATIC_UPPER,
            u"Enter a name for this checking account.  Examples:  Tom's Checking, State Bank."),
    Control(5, 62, 111, 2, IDC_LABEL_3, SEPARATOR, STATIC_LOWER, NONE),
    CLOSING,
    END,
};

// The dollar sign is a label that ends at 25 + 4 = 29, in front of the field at 32. It is not part
// of the text read from the field.
const ControlDescriptor g_CreateBalanceControls[] = {
    Control(32, 18, 42, 12, IDC_ENTRY_EDIT, FIELD, EDIT, NONE),
    Control(21, 38, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(60, 38, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(25, 6, 55, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"Ending Balance:"),
    Control(5, 69, 101, 27, IDC_LABEL_2, LABEL, STATIC_UPPER,
            u"Enter the ending balance from your last statement for this checking account."),
    Control(25, 20, 4, 9, IDC_LABEL_3, LABEL, STATIC_UPPER, DOLLAR),
    Control(5, 62, 102, 2, IDC_LABEL_4, SEPARATOR, STATIC_LOWER, NONE),
    CLOSING,
    END,
};

// The prompt has an identifier of its own instead of a label number, so code can find it and
// change its words. Label numbers need not be consecutive: the separator is number 4 although 2
// and 3 are not used.
const ControlDescriptor g_CreateDateControls[] = {
    Control(38, 18, 32, 12, IDC_ENTRY_EDIT, FIELD, EDIT, NONE),
    Control(21, 38, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(60, 38, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(46, 6, 19, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"Date:"),
    Control(5, 63, 101, 27, IDC_STATEMENT_PROMPT, LABEL, STATIC_UPPER,
            u"Enter the date from your last statement for this checking account.  Format:  MM/DD/YY "),
    Control(5, 58, 102, 2, IDC_LABEL_4, SEPARATOR, STATIC_LOWER, NONE),
    CLOSING,
    END,
};

// Apart from the closing square, nothing here lies above 116, so the upper part of the dialog
// stays free of controls. The buttons follow in steps of 18, which leaves 4 units between buttons
// 14 high.
const ControlDescriptor g_IntroControls[] = {
    Control(11, 116, 148, 14, IDC_START_CREATE, BUTTON_PLAIN, BUTTON_UPPER, CREATE_NEW_BUTTON),
    Control(11, 134, 148, 14, IDC_START_OPEN, BUTTON_PLAIN, BUTTON_UPPER, OPEN_EXISTING_BUTTON),
    Control(11, 152, 148, 14, IDC_START_RECENT, BUTTON_DEFAULT, BUTTON_UPPER, u"Open Most &Recently Used Account"),
    Control(68, 170, 34, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, QUIT),
    CLOSING,
    END,
};

// The middle line starts empty and has its own identifier, so that a document name can be set
// between the two fixed lines. Cancel is the default button, so Enter cancels too.
const ControlDescriptor g_PrintingControls[] = {
    Control(0, 10, 100, 9, IDC_LABEL_1, LABEL_CENTRED, STATIC_UPPER, u"Sending"),
    Control(0, 20, 100, 9, IDC_PRINTING_DOCUMENT, LABEL_CENTRED, STATIC_UPPER, NONE),
    Control(0, 30, 100, 9, IDC_LABEL_2, LABEL_CENTRED, STATIC_UPPER, u"to print spooler."),
    Control(34, 50, 32, 14, IDC_DIALOG_CANCEL, BUTTON_DEFAULT, BUTTON_UPPER, CANCEL_PLAIN),
    CLOSING,
    END,
};

// The text of an icon control is the name of the icon resource, not words to show. Writing u"" in
// front of RES_PROGRAM_ICON joins the two literals into one UTF-16 literal, and the version text
// is joined in the same way; both macros must therefore be string literals.
const ControlDescriptor g_AboutControls[] = {
    Control(60, 17, 16, 16, IDC_LABEL_1, Visible | StaticIcon, STATIC_UPPER, u"" RES_PROGRAM_ICON),
    Control(0, 41, 137, 9, IDC_LABEL_2, LABEL_CENTRED, STATIC_UPPER, u"TILLORA"),
    Control(22, 51, 94, 9, IDC_LABEL_3, LABEL_CENTRED, STATIC_UPPER, u"Version " TILLORA_VERSION_TEXT),
    Control(13, 75, 112, 9, IDC_LABEL_4, LABEL_CENTRED, STATIC_UPPER, u"Copyright (c) 2026 VarnholtSoft"),
    Control(22, 90, 94, 9, IDC_LABEL_6, LABEL_CENTRED, STATIC_UPPER, u"VarnholtSoft"),
    Control(22, 100, 94, 9, IDC_LABEL_7, LABEL_CENTRED, STATIC_UPPER, u"1200 Ledger Lane"),
    Control(22, 110, 94, 9, IDC_LABEL_8, LABEL_CENTRED, STATIC_UPPER, u"Ashford, CT 06278"),
    Control(17, 128, 104, 8, IDC_HOT_LINK, Visible, HOT_LINK, u"www.varnholtsoft.com"),
    Control(48, 149, 42, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    CLOSING,
    END,
};

// Close to g_CreateBalanceControls, with the same identifiers but a field of 47 units instead of
// 42 and a different prompt.
const ControlDescriptor g_BalanceControls[] = {
    Control(32, 18, 47, 12, IDC_ENTRY_EDIT, FIELD, EDIT, NONE),
    Control(21, 38, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(60, 38, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(28, 6, 55, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"Current Balance:"),
    Control(5, 69, 101, 26, IDC_LABEL_2, LABEL, STATIC_UPPER,
            u"Enter the current (ending) balance from your checking account bank statement."),
    Control(25, 20, 4, 9, IDC_LABEL_3, LABEL, STATIC_UPPER, DOLLAR),
    Control(5, 62, 102, 2, IDC_LABEL_4, SEPARATOR, STATIC_LOWER, NONE),
    CLOSING,
    END,
};

// The present name is a label with its own identifier, so it can be filled in but not edited; only
// IDC_NEW_NAME takes typing.
const ControlDescriptor g_RenameAccountControls[] = {
    Control(5, 43, 111, 12, IDC_NEW_NAME, FIELD, EDIT, NONE),
    Control(5, 17, 111, 12, IDC_OLD_NAME, LABEL_CENTRED, STATIC_UPPER, u"Old Name"),
    Control(26, 64, 31, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(65, 64, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(5, 6, 80, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"Current Name:"),
    Control(5, 33, 80, 9, IDC_LABEL_2, LABEL, STATIC_UPPER, u"New Name:"),
    Control(5, 93, 101, 27, IDC_LABEL_3, LABEL, STATIC_UPPER, u"Enter a new name for this checking account."),
    Control(5, 86, 102, 2, IDC_LABEL_3, SEPARATOR, STATIC_LOWER, NONE),
    CLOSING,
    END,
};

// Offers the create and open buttons of g_IntroControls under the same identifiers, but without
// the recent account. The default button is therefore the one that opens an existing account.
const ControlDescriptor g_AccountControls[] = {
    Control(11, 11, 148, 14, IDC_START_CREATE, BUTTON_PLAIN, BUTTON_UPPER, CREATE_NEW_BUTTON),
    Control(11, 32, 148, 14, IDC_START_OPEN, BUTTON_DEFAULT, BUTTON_UPPER, OPEN_EXISTING_BUTTON),
    Control(68, 53, 34, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, QUIT),
    CLOSING,
    END,
};

// The limit of 1 to 8 characters is plain text here. If the limit changes, this sentence has to be
// changed by hand.
const ControlDescriptor g_CreatePasswordControls[] = {
    Control(25, 18, 60, 12, IDC_PASSWORD_EDIT, FIELD, EDIT, NONE),
    Control(18, 38, 30, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(58, 38, 30, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(23, 6, 64, 9, IDC_LABEL_1, LABEL_CENTRED, STATIC_UPPER, ENTER_PASSWORD),
    Control(5, 69, 100, 27, IDC_LABEL_2, LABEL, STATIC_UPPER,
            u"Your password needs to be between 1 to 8 characters long."),
    Control(5, 62, 100, 2, IDC_LABEL_3, SEPARATOR, STATIC_LOWER, NONE),
    CLOSING,
    END,
};

// The field has the same identifier as in g_CreatePasswordControls, so both entries can be read in
// the same way and compared.
const ControlDescriptor g_ConfirmPasswordControls[] = {
    Control(25, 18, 60, 12, IDC_PASSWORD_EDIT, FIELD, EDIT, NONE),
    Control(18, 38, 30, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(58, 38, 30, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(5, 6, 100, 9, IDC_LABEL_1, LABEL_CENTRED, STATIC_UPPER, u"Re-enter Password:"),
    CLOSING,
    END,
};

// EditPassword is added to the common field style, so the field shows a mask character for each
// one typed.
const ControlDescriptor g_PasswordControls[] = {
    Control(25, 18, 60, 12, IDC_PASSWORD_EDIT, FIELD | EditPassword, EDIT, NONE),
    Control(18, 38, 30, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(58, 38, 30, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(23, 6, 64, 9, IDC_LABEL_1, LABEL_CENTRED, STATIC_UPPER, ENTER_PASSWORD),
    CLOSING,
    END,
};

// Retry has its own identifier, which lets the dialog's code tell another attempt from giving up.
const ControlDescriptor g_PasswordIncorrectControls[] = {
    Control(12, 38, 36, 14, IDC_RETRY, BUTTON_DEFAULT, BUTTON_UPPER, u"&Retry"),
    Control(58, 38, 36, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, QUIT),
    Control(5, 6, 100, 27, IDC_LABEL_1, LABEL, STATIC_UPPER, u"The password you entered is not correct."),
    CLOSING,
    END,
};

// The prompt is 18 units high to hold two lines and ends at 6 + 18 = 24. The field and the buttons
// therefore sit 10 units lower than in g_PasswordControls.
const ControlDescriptor g_RemovePasswordControls[] = {
    Control(25, 28, 60, 12, IDC_PASSWORD_EDIT, FIELD, EDIT, NONE),
    Control(18, 48, 30, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(58, 48, 30, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(5, 6, 110, 18, IDC_LABEL_1, LABEL, STATIC_UPPER, u"To remove password protection, enter your password:"),
    CLOSING,
    END,
};

// IDC_PASSWORD_EDIT is the old password here and IDC_NEW_PASSWORD_EDIT the new one. The second
// label and field repeat the first pair 27 units further down: 6 and 18 become 33 and 45.
const ControlDescriptor g_ChangePasswordControls[] = {
    Control(25, 18, 60, 12, IDC_PASSWORD_EDIT, FIELD, EDIT, NONE),
    Control(25, 45, 60, 12, IDC_NEW_PASSWORD_EDIT, FIELD, EDIT, NONE),
    Control(18, 65, 30, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(58, 65, 30, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(23, 6, 64, 9, IDC_LABEL_1, LABEL_CENTRED, STATIC_UPPER, u"Old Password:"),
    Control(23, 33, 64, 9, IDC_LABEL_2, LABEL_CENTRED, STATIC_UPPER, u"New Password:"),
    CLOSING,
    END,
};

// Matches g_ConfirmPasswordControls except for the words of the label; the identifiers are the
// same.
const ControlDescriptor g_ConfirmNewPasswordControls[] = {
    Control(25, 18, 60, 12, IDC_PASSWORD_EDIT, FIELD, EDIT, NONE),
    Control(18, 38, 30, 14, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, OK),
    Control(58, 38, 30, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    Control(5, 6, 100, 9, IDC_LABEL_1, LABEL_CENTRED, STATIC_UPPER, u"Re-enter New Password:"),
    CLOSING,
    END,
};

// The access key of a label moves the focus to the control after it, so the label has to stay
// directly before its field. The check boxes are of the automatic kind and change their mark
// without help from the dialog's code.
const ControlDescriptor g_FindControls[] = {
    Control(3, 6, 33, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"&Find what:"),
    Control(36, 5, 96, 10, IDC_FIND_TEXT, FIELD, EDIT, NONE),
    Control(3, 21, 65, 10, IDC_FIND_WHOLE_WORD, Visible | AutoCheckBox, BUTTON_UPPER, u"Match &whole word only "),
    Control(3, 34, 39, 10, IDC_FIND_MATCH_CASE, Visible | AutoCheckBox, BUTTON_UPPER, u"Match &case "),
    Control(137, 4, 37, 12, IDC_DIALOG_OK, BUTTON_DEFAULT, BUTTON_UPPER, u"&Find Next"),
    Control(137, 19, 37, 12, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL_PLAIN),
    CLOSING,
    END,
};

// Neither button has the default style, unlike in the other lists with an OK button. The percent
// sign is a label at 89, just past the rate field, which ends at 56 + 30 = 86, so it is not part
// of the field's text.
const ControlDescriptor g_AccountInfoControls[] = {
    Control(56, 10, 124, 12, IDC_INFO_INSTITUTION, FIELD, EDIT, NONE),
    Control(56, 25, 124, 36, IDC_INFO_ADDRESS, FIELD_MULTILINE, EDIT, NONE),
    Control(56, 60, 124, 12, IDC_INFO_PHONE, FIELD, EDIT, NONE),
    Control(56, 74, 124, 12, IDC_INFO_ACCOUNT_NUMBER, FIELD, EDIT, NONE),
    Control(56, 88, 124, 12, IDC_INFO_ACCOUNT_TYPE, FIELD, EDIT, NONE),
    Control(56, 102, 30, 12, IDC_INFO_INTEREST_RATE, FIELD, EDIT, NONE),
    Control(56, 116, 124, 36, IDC_INFO_NOTES, FIELD_MULTILINE, EDIT, NONE),
    Control(3, 12, 50, 8, IDC_LABEL_1, INFO_LABEL, STATIC_LOWER, u"Financial Institution:"),
    Control(3, 25, 50, 8, IDC_LABEL_2, INFO_LABEL, STATIC_LOWER, u"Address:"),
    Control(3, 62, 50, 8, IDC_LABEL_3, INFO_LABEL, STATIC_LOWER, u"Phone:"),
    Control(3, 76, 50, 8, IDC_LABEL_4, INFO_LABEL, STATIC_LOWER, u"Account #:"),
    Control(3, 90, 50, 8, IDC_LABEL_5, INFO_LABEL, STATIC_LOWER, u"Account Type:"),
    Control(3, 104, 50, 8, IDC_LABEL_6, INFO_LABEL, STATIC_LOWER, u"Interest Rate:"),
    Control(3, 116, 50, 8, IDC_LABEL_7, INFO_LABEL, STATIC_LOWER, u"Notes:"),
    Control(89, 104, 9, 8, IDC_LABEL_8, Visible | TabStop | StaticLeft, STATIC_LOWER, u"%"),
    Control(57, 158, 31, 14, IDC_DIALOG_OK, BUTTON_PLAIN, BUTTON_UPPER, OK),
    Control(95, 158, 31, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN, BUTTON_UPPER, CANCEL),
    CLOSING,
    END,
};

// Import Bank Statement: the columns of a CSV file, and what becomes of each line.
constexpr uint32_t COLUMN_LIST = Visible | TabStop | VScroll | ComboDropDownList;
// One row can be selected at a time, and it stays marked while another control has the focus.
// Clicking a column heading does not sort the rows.
constexpr uint32_t TABLE_VIEW = Visible | Border | TabStop | ListViewReport | ListViewSingleSelect |
                                ListViewShowSelectionAlways | ListViewNoSortHeader;

// The height of 100 given to a combo box includes its opened list; closed, it takes one line,
// which is why rows only 15 units apart do not collide. Each label stands directly before the
// control its access key leads to. The access keys are all different, and OK and Cancel have none:
// O and C already belong to "Or money out" and "Decimal comma". EditNumber makes the field for
// skipped lines refuse typed characters other than digits.
const ControlDescriptor g_CsvMappingControls[] = {
    Control(5, 5, 200, 9, IDC_LABEL_1, LABEL, STATIC_UPPER, u"The first rows of the file:"),
    Control(5, 15, 320, 90, IDC_CSV_PREVIEW, TABLE_VIEW, LIST_VIEW, NONE),
    Control(5, 114, 60, 9, IDC_LABEL_2, LABEL, STATIC_UPPER, u"&Date:"),
    Control(68, 112, 90, 100, IDC_CSV_DATE_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(5, 129, 60, 9, IDC_LABEL_3, LABEL, STATIC_UPPER, u"D&escription:"),
    Control(68, 127, 90, 100, IDC_CSV_DESCRIPTION_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(5, 144, 60, 9, IDC_LABEL_4, LABEL, STATIC_UPPER, u"&Memo:"),
    Control(68, 142, 90, 100, IDC_CSV_MEMO_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(5, 159, 60, 9, IDC_LABEL_5, LABEL, STATIC_UPPER, u"Check &number:"),
    Control(68, 157, 90, 100, IDC_CSV_NUMBER_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(170, 114, 68, 9, IDC_LABEL_6, LABEL, STATIC_UPPER, u"&Amount:"),
    Control(240, 112, 85, 100, IDC_CSV_AMOUNT_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(170, 129, 68, 9, IDC_LABEL_7, LABEL, STATIC_UPPER, u"Or money &out:"),
    Control(240, 127, 85, 100, IDC_CSV_DEBIT_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(170, 144, 68, 9, IDC_LABEL_8, LABEL, STATIC_UPPER, u"And money &in:"),
    Control(240, 142, 85, 100, IDC_CSV_CREDIT_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(170, 159, 68, 9, IDC_LABEL_9, LABEL, STATIC_UPPER, u"Date o&rder:"),
    Control(240, 157, 85, 100, IDC_CSV_DATE_ORDER, COLUMN_LIST, COMBOBOX, NONE),
    Control(5, 176, 60, 9, IDC_LABEL_10, LABEL, STATIC_UPPER, u"&Separator:"),
    Control(68, 174, 90, 100, IDC_CSV_DELIMITER, COLUMN_LIST, COMBOBOX, NONE),
    Control(170, 176, 68, 9, IDC_LABEL_11, LABEL, STATIC_UPPER, u"&Lines to skip:"),
    Control(240, 174, 30, 12, IDC_CSV_SKIP_LINES, FIELD | EditNumber, EDIT, NONE),
    Control(5, 191, 60, 9, IDC_LABEL_12, LABEL, STATIC_UPPER, u"Si&gns:"),
    Control(68, 189, 160, 100, IDC_CSV_AMOUNT_SIGN, COLUMN_LIST, COMBOBOX, NONE),
    Control(232, 191, 40, 9, IDC_LABEL_13, LABEL, STATIC_UPPER, u"Col&umn:"),
    Control(270, 189, 55, 100, IDC_CSV_SIGN_COLUMN, COLUMN_LIST, COMBOBOX, NONE),
    Control(5, 207, 150, 12, IDC_CSV_HAS_HEADER, Visible | TabStop | AutoCheckBox, BUTTON_UPPER,
            u"&First row holds the column names"),
    Control(170, 207, 150, 12, IDC_CSV_DECIMAL_COMMA, Visible | TabStop | AutoCheckBox, BUTTON_UPPER,
            u"De&cimal comma (1.234,56)"),
    Control(112, 225, 40, 14, IDC_DIALOG_OK, BUTTON_DEFAULT | TabStop, BUTTON_UPPER, u"OK"),
    Control(172, 225, 40, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN | TabStop, BUTTON_UPPER, CANCEL_PLAIN),
    CLOSING,
    END,
};

// With ListViewOwnerData the control stores no row texts: the dialog sets the number of rows and
// supplies each text when the control asks for it. The summary line starts empty and has its own
// identifier, so that it can be filled in at run time.
const ControlDescriptor g_ImportPreviewControls[] = {
    Control(5, 5, 320, 9, IDC_LABEL_1, LABEL, STATIC_UPPER,
            u"Each line of the statement and what Tillora does with it:"),
    Control(5, 15, 320, 140, IDC_IMPORT_LINES, TABLE_VIEW | ListViewOwnerData, LIST_VIEW, NONE),
    Control(5, 160, 320, 9, IDC_IMPORT_SUMMARY, LABEL, STATIC_UPPER, NONE),
    Control(5, 172, 320, 9, IDC_LABEL_2, LABEL, STATIC_UPPER,
            u"To change a line, press Space, M (Match), A (Add) or S (Skip), or click its action."),
    Control(112, 186, 40, 14, IDC_DIALOG_OK, BUTTON_DEFAULT | TabStop, BUTTON_UPPER, u"OK"),
    Control(172, 186, 40, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN | TabStop, BUTTON_UPPER, CANCEL_PLAIN),
    CLOSING,
    END,
};

// The buttons lie evenly in the dialog's width of 260: the first starts at 72, and the second ends
// at 148 + 40 = 188, again 72 from the edge.
const ControlDescriptor g_ChooseStatementControls[] = {
    Control(5, 5, 250, 9, IDC_LABEL_1, LABEL, STATIC_UPPER,
            u"The file holds more than one statement. Choose the one to import:"),
    Control(5, 16, 250, 70, IDC_STATEMENT_LIST, TABLE_VIEW, LIST_VIEW, NONE),
    Control(72, 92, 40, 14, IDC_DIALOG_OK, BUTTON_DEFAULT | TabStop, BUTTON_UPPER, u"OK"),
    Control(148, 92, 40, 14, IDC_DIALOG_CANCEL, BUTTON_PLAIN | TabStop, BUTTON_UPPER, CANCEL_PLAIN),
    CLOSING,
    END,
};

// Takes the four values that differ between dialogs and gives the remaining fields the same value
// in each descriptor.
constexpr DialogDescriptor Dialog(uint32_t style, uint16_t cx, uint16_t cy, const char16_t* title)
{
    return DialogDescriptor{style, 0, 0, 0, cx, cy, NONE, NONE, title, 0, NONE};
}

// The row number is the DialogId: row 0 is Print Range, row 8 Printing and row 20 Find. Too many
// rows stop the build, but a missing one does not; it leaves a zeroed descriptor at the end and
// shifts the rows after the gap. Rows 4 to 6 share one title, so go by their order and size. Row 7
// has a border but neither caption nor title.
const DialogDescriptor g_DialogDescriptors[DIALOG_COUNT] = {
    Dialog(DIALOG, 136, 119, u"Print Range"),
    Dialog(DIALOG, 122, 99, u"Open Existing Account"),
    Dialog(DIALOG, 122, 102, u"Delete Account Verification"),
    Dialog(DIALOG, 122, 99, u"Delete Existing Account"),
    Dialog(DIALOG, 122, 99, CREATE_ACCOUNT),
    Dialog(DIALOG, 112, 99, CREATE_ACCOUNT),
    Dialog(DIALOG, 112, 90, CREATE_ACCOUNT),
    Dialog(Popup | Border, 170, 190, NONE),
    Dialog(DIALOG | Visible, 100, 76, u"Printing"),
    Dialog(DIALOG, 139, 175, u"About"),
    Dialog(DIALOG, 112, 99, u"Balance Tillora"),
    Dialog(DIALOG, 122, 114, u"Rename Account"),
    Dialog(DIALOG, 170, 76, u"Account"),
    Dialog(DIALOG, 111, 89, u"Create Password"),
    Dialog(DIALOG, 111, 59, u"Confirm Password"),
    Dialog(DIALOG, 111, 59, u"Password"),
    Dialog(DIALOG, 111, 59, u"Password Incorrect"),
    Dialog(DIALOG, 121, 69, u"Remove Password"),
    Dialog(DIALOG, 111, 90, u"Change Password"),
    Dialog(DIALOG, 111, 59, u"Confirm New Password"),
    Dialog(DIALOG | Visible | SysMenu, 177, 51, u"Find"),
    Dialog(DIALOG, 185, 180, u"Checking Account Info"),
    Dialog(DIALOG, 330, 245, u"Import CSV Statement"),
    Dialog(DIALOG, 330, 206, u"Import Bank Statement"),
    Dialog(DIALOG, 260, 112, u"Choose a Statement"),
};

// Must follow the order of g_DialogDescriptors row by row, or a dialog gets the controls of
// another one. A missing row leaves a null pointer at the end, for which the dialog runner creates
// no dialog.
const ControlDescriptor* const g_ControlLists[DIALOG_COUNT] = {
    g_PrintRangeControls,
    g_OpenAccountControls,
    g_DeleteVerificationControls,
    g_DeleteAccountControls,
    g_CreateNameControls,
    g_CreateBalanceControls,
    g_CreateDateControls,
    g_IntroControls,
    g_PrintingControls,
    g_AboutControls,
    g_BalanceControls,
    g_RenameAccountControls,
    g_AccountControls,
    g_CreatePasswordControls,
    g_ConfirmPasswordControls,
    g_PasswordControls,
    g_PasswordIncorrectControls,
    g_RemovePasswordControls,
    g_ChangePasswordControls,
    g_ConfirmNewPasswordControls,
    g_FindControls,
    g_AccountInfoControls,
    g_CsvMappingControls,
    g_ImportPreviewControls,
    g_ChooseStatementControls,
};

// Null throughout until InitDialogControlTables has run.
const ControlDescriptor* g_DialogControlIndex[DIALOG_COUNT] = {};

// The valid numbers run from 0 to DIALOG_COUNT - 1, so the -1 with which DoModeless asks for the
// default dialog is outside.
bool IsInCatalogue(DialogId id)
{
    return id >= 0 && id < DIALOG_COUNT;
}

} // namespace

// Has to run before the first dialog is created. Calling it again does no harm, as it writes the
// same pointers.
void InitDialogControlTables()
{
    for (int i = 0; i < DIALOG_COUNT; ++i)
        g_DialogControlIndex[i] = g_ControlLists[i];
}

// The descriptor lives in a constant table, so the caller neither frees nor changes it.
const DialogDescriptor* DialogDescriptorOf(DialogId id)
{
    return IsInCatalogue(id) ? &g_DialogDescriptors[id] : nullptr;
}

// Null has two causes that callers cannot tell apart: a number outside the catalogue, or an index
// not filled yet. Otherwise the result points to the first entry of a list to be read up to its
// terminator.
const ControlDescriptor* DialogControlsOf(DialogId id)
{
    return IsInCatalogue(id) ? g_DialogControlIndex[id] : nullptr;
}
