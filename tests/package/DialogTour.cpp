// A tour of every window and dialog a user sees, driven on the real program under Wine and
// captured as BMP files into SCREENSHOT_DIR/dialogs, to look at how they are drawn (for
// example with the themed common controls of the manifest). Run by scripts/screenshots.sh;
// not part of the tests.
#include "gui/AccountTestFixture.h"
#include "resources/ResourceIds.h"

#include <cstdio>

using namespace gui;
using namespace accounttest;

namespace {

class DialogTour : public AccountTest {
protected:
    // Saves what the window shows as NN-name.bmp, numbered in the order of the tour.
    void Shoot(HWND window, const char* name)
    {
        // A missing window is a failure but does not end the tour. The counter stays as it is, so
        // later pictures move up one number.
        if (!window) {
            ADD_FAILURE() << "no window for " << name;
            return;
        }
        // The capture is given a rectangle, not the window, so whatever lies over the window would
        // be in the picture.
        SetForegroundWindow(window);
        PaintNow(window);
        std::string folder = WindowsPath(SCREENSHOT_DIR) + "\\dialogs";
        // CreateDirectoryA makes just the last folder of a path, so the outer one comes first.
        // Folders that already exist make the calls fail, which does no harm.
        CreateDirectoryA(WindowsPath(SCREENSHOT_DIR).c_str(), nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        char file[64];
        // The counter goes up first, so the start-up screen is "\01-startup-screen.bmp". snprintf
        // cuts a name that does not fit.
        snprintf(file, sizeof file, "\\%02d-%s.bmp", ++m_Shots, name);
        EXPECT_TRUE(CaptureSettled(WindowRect(window)).SaveBmp(folder + file)) << name;
    }

    // Chooses a menu command, captures the dialog it opens and closes it with button.
    HWND ShootDialog(int command, const char* title, const char* name, int button = IDCANCEL)
    {
        // With button 0 the dialog stays open and the caller goes on with the returned handle.
        // With any other button the dialog has been closed on return, so the handle is then good
        // for no more than a null check.
        Choose(command);
        HWND dialog = WaitForNewDialog(title);
        Shoot(dialog, name);
        if (dialog && button)
            PressAndWaitForClose(dialog, button);
        return dialog;
    }

    int m_Shots = 0;
};

// One long test, because the steps build on each other: the account made at the start is open for
// the later commands, and the password set near the end is asked for at the second start. ASSERT
// guards the steps the rest cannot do without; elsewhere a missing dialog is recorded and its
// branch skipped.
TEST_F(DialogTour, EveryDialog)
{
    // Written before the program starts, so the account lists have an entry besides the account
    // the tour creates itself.
    ASSERT_TRUE(WriteFileBytes(AccountPath("CHECK1.TLR"),
                               AccountBytes("Household", {{"20240105", "OPENING BALANCE", 0.0, 2500.0, true},
                                                          {"20240108", "Parkside Apartments - rent", 1250.0, 0.0},
                                                          {"20240112", "Paycheck", 0.0, 2345.67},
                                                          {"20240115", "Grocery Mart", 126.45, 0.0}})));
    Start();
    Shoot(WaitForStartupScreen(), "startup-screen");

    // The three steps of a new account.
    ChooseOnStartupScreen(IDC_START_CREATE);
    const struct {
        const char* name;
        const char* entry;
    } steps[] = {{"new-account-name", "Everyday Checking"},
                 {"new-account-balance", "1520.75"},
                 {"new-account-date", "01/31/24"}};
    // The three steps share one title, so the handle of the dialog just answered is passed to the
    // next wait to tell the new dialog from the old.
    HWND previous = nullptr;
    for (const auto& step : steps) {
        HWND dialog = WaitForNewDialog("Create New Account", previous);
        ASSERT_NE(dialog, nullptr) << step.name;
        Enter(dialog, IDC_ENTRY_EDIT, step.entry);
        // Captured after Enter, so the picture shows the field filled in.
        Shoot(dialog, step.name);
        PressAndWaitForClose(dialog, IDOK);
        previous = dialog;
    }
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box));
    Shoot(box.window, "new-account-message");
    AnswerMessageBox(box, IDOK);
    // The box has to be gone before the main window is captured, or it could still cover part of
    // the register.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    m_App.WaitForIdle();
    Shoot(Main(), "register");

    // The account lists and the account commands.
    ShootDialog(IDM_OPEN_ACCOUNT, "Open Existing Account", "open-account-list");
    // Left open with 0, because an entry has to be chosen before OK leads on to the verification.
    HWND deleteList = ShootDialog(IDM_DELETE_ACCOUNT, "Delete Existing Account", "delete-account-list", 0);
    if (deleteList) {
        ClickListItem(deleteList, 0);
        PressAndWaitForClose(deleteList, IDOK);
        HWND verify = WaitForNewDialog("Delete Account Verification");
        Shoot(verify, "delete-account-verification");
        // Cancel at the verification, so the tour goes on without deleting the account.
        if (verify)
            PressAndWaitForClose(verify, IDCANCEL);
    }

    ShootDialog(IDM_ACCOUNT_INFO, "Checking Account Info", "account-info");
    ShootDialog(IDM_RENAME_ACCOUNT, "Rename Account", "rename-account");

    // Searching and balancing.
    ShootDialog(IDM_FIND, "Find", "find");
    // The command first asks in a message box, and Yes opens the dialog, so ShootDialog does not
    // fit here.
    Choose(IDM_BALANCE);
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box));
    Shoot(box.window, "balance-question");
    AnswerMessageBox(box, IDYES);
    HWND balance = WaitForNewDialog("Balance Tillora");
    Shoot(balance, "balance");
    if (balance)
        PressAndWaitForClose(balance, IDCANCEL);
    ShootDialog(IDM_ABOUT, "About", "about", IDOK);

    // The balance chart, closed with Esc.
    Choose(IDM_BALANCE_CHART);
    // The chart is found by its window class, not as a dialog by title. The lambda runs until the
    // window turns up and leaves its handle in chart.
    HWND chart = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<HWND> windows = ProcessWindows(m_App.ProcessId(), "TilloraBalanceChart");
        chart = windows.empty() ? nullptr : windows[0];
        return chart != nullptr;
    }));
    m_App.WaitForIdle();
    Shoot(chart, "balance-chart");
    // The key goes to the window inside the chart that has the focus, as a key typed by a user
    // would.
    PressKey(FocusedWindow(chart), VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chart); }));
    ShootDialog(IDM_EXPORT_ACCOUNT, "Save As", "export-save-as");

    // Printing, without a printer in the tour's Wine prefix.
    HWND printRange = ShootDialog(IDM_PRINT, "Print Range", "print-range", 0);
    if (printRange) {
        PressAndWaitForClose(printRange, IDOK);
        ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box));
        Shoot(box.window, "no-printer");
        AnswerMessageBox(box, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    }

    // Importing a bank statement: the Open dialog, the columns of a CSV file, the preview.
    const std::string statement =
        "Date,Description,Amount\r\n02/03/24,Paycheck,2345.67\r\n02/05/24,Grocery Mart,-126.45\r\n";
    ASSERT_TRUE(WriteFileBytes(DocumentsFolder() + "\\statement.csv", {statement.begin(), statement.end()}));
    Choose(IDM_IMPORT_STATEMENT);
    HWND open = WaitForNewDialog("Open Bank Statement");
    Shoot(open, "import-open");
    // Shoot has already recorded a missing dialog; the ASSERT ends the tour because the next line
    // needs a window to look for the focus in.
    ASSERT_NE(open, nullptr);
    // The Open dialog starts with the focus in its file name field, so the path can be typed there
    // without knowing the control's id. Return then acts as the Open button.
    HWND name = FocusedWindow(open);
    TypeIntoField(name, DocumentsFolder() + "\\statement.csv");
    PressKey(name, VK_RETURN);
    HWND columns = WaitForNewDialog("Import CSV Statement");
    Shoot(columns, "import-csv-columns");
    ASSERT_NE(columns, nullptr);
    PressAndWaitForClose(columns, IDOK);
    HWND preview = WaitForNewDialog("Import Bank Statement");
    Shoot(preview, "import-preview");
    if (preview)
        PressAndWaitForClose(preview, IDCANCEL);
    // A file of two statements asks which one.
    const std::string statements =
        "OFXHEADER:100\r\n\r\n<OFX><BANKMSGSRSV1>"
        "<STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>000111228027<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>"
        "<STMTTRN><DTPOSTED>20240205<TRNAMT>-40.00<FITID>C1<NAME>ATM</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
        "<STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>55510004417<ACCTTYPE>SAVINGS</BANKACCTFROM><BANKTRANLIST>"
        "<STMTTRN><DTPOSTED>20240210<TRNAMT>200.00<FITID>S1<NAME>TRANSFER</STMTTRN></BANKTRANLIST></STMTRS>"
        "</STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    ASSERT_TRUE(WriteFileBytes(DocumentsFolder() + "\\statements.ofx", {statements.begin(), statements.end()}));
    Choose(IDM_IMPORT_STATEMENT);
    open = WaitForNewDialog("Open Bank Statement");
    ASSERT_NE(open, nullptr);
    name = FocusedWindow(open);
    TypeIntoField(name, DocumentsFolder() + "\\statements.ofx");
    PressKey(name, VK_RETURN);
    HWND chooser = WaitForNewDialog("Choose a Statement");
    Shoot(chooser, "import-choose-statement");
    // Cancelled, as the preview was, so the open account gets no imported entries.
    if (chooser)
        PressAndWaitForClose(chooser, IDCANCEL);

    // The password commands.
    HWND create = ShootDialog(IDM_CREATE_PASSWORD, "Create Password", "create-password", 0);
    ASSERT_NE(create, nullptr);
    Enter(create, IDC_PASSWORD_EDIT, "pw");
    PressAndWaitForClose(create, IDOK);
    HWND confirm = WaitForNewDialog("Confirm Password");
    ASSERT_NE(confirm, nullptr);
    // The same text as before, so that the confirmation succeeds and the password is really set;
    // the second start depends on it.
    Enter(confirm, IDC_PASSWORD_EDIT, "pw");
    Shoot(confirm, "confirm-password");
    PressAndWaitForClose(confirm, IDOK);
    ExpectMessage(
        "Password Set",
        "Your password has been set. If you forget your password,\nyou can reset it by reinstalling Tillora.");
    HWND change = ShootDialog(IDM_CHANGE_PASSWORD, "Change Password", "change-password", 0);
    ASSERT_NE(change, nullptr);
    Enter(change, IDC_PASSWORD_EDIT, "pw");
    // The old password goes in the first field and the new one in the second. The confirmation
    // that follows is cancelled, so "pw" stays in force.
    Enter(change, IDC_NEW_PASSWORD_EDIT, "pw2");
    PressAndWaitForClose(change, IDOK);
    HWND confirmNew = WaitForNewDialog("Confirm New Password");
    Shoot(confirmNew, "confirm-new-password");
    if (confirmNew)
        PressAndWaitForClose(confirmNew, IDCANCEL);
    // Closed with Cancel by default, so the password is still there for the next start.
    ShootDialog(IDM_REMOVE_PASSWORD, "Remove Password", "remove-password");
    Choose(IDM_EXIT);
    // The first run has to end before Start is called again for the password prompt.
    ExpectExit();

    // The password asked at the next start, and a wrong one.
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    HWND prompt = WaitForNewDialog("Password");
    ASSERT_NE(prompt, nullptr);
    Enter(prompt, IDC_PASSWORD_EDIT, "wrong");
    Shoot(prompt, "password");
    PressAndWaitForClose(prompt, IDOK);
    HWND incorrect = WaitForNewDialog("Password Incorrect");
    Shoot(incorrect, "password-incorrect");
    // This dialog's cancel button has an id of its own, not IDCANCEL. After it the program is
    // expected to end without a further command.
    if (incorrect)
        PressAndWaitForClose(incorrect, IDC_DIALOG_CANCEL);
    ExpectExit();
}

} // namespace
