// The real Tillora.exe, started as a second process in an empty user profile and driven
// through its windows.
#include "gui/GuiDriver.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFileImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace gui;

namespace {

// Starts the built program as its own process and checks it from outside: its windows, menus,
// screen pixels, option file and the programs it launches. Each test begins with a fresh profile,
// writes account files before StartProgram where it needs them, and then goes through OpenAccount
// to get past the modal start-up screen. QuitProgram ends the run and checks the exit code. The
// handle m_Intro tracks which stage the program is in, and several helpers choose their path by
// it. Tests of saved settings start a second process after the first has ended.
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF DARK_GREY = RGB(128, 128, 128);

std::string TilloraExe()
{
    return WindowsPath(TILLORA_EXE);
}

std::string SettingsFolder()
{
    // Options live under the application data folder and accounts under the documents folder. The
    // ending is the same, but the two are independent, so one can be blocked without harming the
    // other.
    return AppDataFolder() + "\\VarnholtSoft\\Tillora";
}

std::string AccountFolder()
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora";
}

std::string OptionsFile()
{
    return SettingsFolder() + "\\Options.dta";
}

int32_t OptionsField(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    // Too short a file gives 0, the same as a stored 0, so tests check the file's size as well.
    // The bytes are taken in the machine's order: FD FF FF FF reads as -3.
    if (bytes.size() >= offset + 4)
        memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::string FakeProgramRecordPath()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA returns a folder that already ends in a backslash, so the name follows
    // directly.
    return std::string(folder) + "tillora-fake-program.txt";
}

std::string ReadFakeProgramRecord()
{
    std::vector<uint8_t> bytes = ReadFileBytes(FakeProgramRecordPath());
    return std::string(bytes.begin(), bytes.end());
}

// Waits until the fake program has written its whole record: its path and its command line.
bool WaitForFakeProgramRecord()
{
    return WaitUntil([] {
        std::string record = ReadFakeProgramRecord();
        // Waiting for the second line end keeps a test from reading a record that is only half
        // written.
        return std::count(record.begin(), record.end(), '\n') == 2;
    });
}

// The size of the pixels that font paints for text.
SIZE InkSize(const char* text, HFONT font)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen and not with the new memory DC, which starts
    // with a monochrome bitmap and would give a monochrome one here.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 40);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HGDIOBJ previousFont = SelectObject(dc, font);
    RECT all = {0, 0, 400, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutA(dc, 10, 10, text, static_cast<int>(strlen(text)));
    // The rectangle starts inside out, so the first inked pixel sets all four sides. Right and
    // bottom are one past the last pixel: ink in columns 12 to 50 gives 12 and 51, a width of 39.
    RECT ink = {400, 40, 0, 0};
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.top = std::min<LONG>(ink.top, y);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
        }
    }
    // The original objects go back in first, since a bitmap cannot be deleted while it is selected
    // into a DC.
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // With no ink the rectangle is still inside out, and its width would be negative.
    if (ink.right <= ink.left)
        return SIZE{0, 0};
    return SIZE{ink.right - ink.left, ink.bottom - ink.top};
}

// The menu as lines "Menu/Item=id", "Menu/-" for a separator and "Menu/Sub menu/Item=id"
// inside a sub-menu; a checked item ends with " *".
void FlattenMenu(HMENU menu, const std::string& path, std::vector<std::string>& lines)
{
    // Entries come out in menu order, with a sub-menu's lines in the place of its title. A title
    // gets no line of its own, so an empty sub-menu would leave no trace. Slashes within an item's
    // text are kept, as in "&Options/&Date Format/MM/DD/YY=1026".
    for (const MenuEntry& entry : MenuEntries(menu)) {
        if (entry.separator) {
            lines.push_back(path + "-");
        } else if (entry.submenu) {
            FlattenMenu(entry.submenu, path + entry.text + "/", lines);
        } else {
            lines.push_back(path + entry.text + "=" + std::to_string(entry.id) + (entry.checked ? " *" : ""));
        }
    }
}

// Makes .html files open with the given command, or with nothing when it is empty, for the
// length of a test; the previous association is put back afterwards.
class HtmlAssociation {
public:
    // Points .html at a class of the test's own and gives that class an open command only if one
    // is passed. The old association is read first, because the next step overwrites it. Callers
    // must check IsSet, as a constructor cannot return a failure.
    explicit HtmlAssociation(const std::string& command)
    {
        char value[256] = {};
        LONG size = sizeof value;
        m_HadExtension = RegQueryValueA(HKEY_CLASSES_ROOT, ".html", value, &size) == ERROR_SUCCESS;
        m_Previous = value;
        // Finding the test's own class here means an earlier run ended without its destructor. It
        // is treated as no association, so that it is removed at the end and not put back.
        if (m_Previous == TEST_CLASS)
            m_HadExtension = false;
        m_Set = SetDefault(".html", TEST_CLASS);
        if (!command.empty())
            m_Set = m_Set && SetDefault(std::string(TEST_CLASS) + "\\shell\\open\\command", command);
    }
    // Runs on a failed assertion too, since that returns from the test body. The test's class goes
    // first, and then .html either gets its former value again or is deleted if it had none.
    ~HtmlAssociation()
    {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, TEST_CLASS);
        if (m_HadExtension)
            SetDefault(".html", m_Previous);
        else
            RegDeleteTreeA(HKEY_CLASSES_ROOT, ".html");
    }
    bool IsSet() const { return m_Set; }

private:
    static constexpr const char* TEST_CLASS = "TilloraTest.HtmlViewer";

    static bool SetDefault(const std::string& key, const std::string& value)
    {
        // RegSetValueA writes the default value of the key and creates missing keys on the way, so
        // the nested shell\open\command path needs no preparation.
        return RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size())) ==
               ERROR_SUCCESS;
    }

    bool m_HadExtension = false;
    bool m_Set = false;
    std::string m_Previous;
};

// Holds one program and the start-up screen of whichever process was started last. A test that
// starts another TilloraApp passes it to the same helpers, which then overwrite m_Intro.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetUserProfile();
        // A record left by an earlier test would satisfy WaitForFakeProgramRecord before anything
        // had been launched.
        DeleteFileA(FakeProgramRecordPath().c_str());
    }

    // Starts the program and waits for the main window and the start-up screen.
    void StartProgram(TilloraApp& app)
    {
        ASSERT_TRUE(app.Start());
        ASSERT_NE(app.WaitForMainWindow(), nullptr);
        // The start-up screen has no title to search for, so it is recognised by one of its
        // buttons.
        m_Intro = WaitForDialog(app.ProcessId(), nullptr, IDC_START_RECENT);
        ASSERT_NE(m_Intro, nullptr);
        app.WaitForIdle();
    }

    // Writes the account file "Household" with these transactions, before the program
    // starts: it counts the accounts it can open when it starts.
    void WriteAccount(const std::vector<TransactionImage>& transactions = {})
    {
        // CreateDirectoryA makes one level at a time, so the parent comes first. The results are
        // not checked, because a folder that already exists is fine and a missing one makes the
        // write below fail.
        CreateDirectoryA((DocumentsFolder() + "\\VarnholtSoft").c_str(), nullptr);
        CreateDirectoryA(AccountFolder().c_str(), nullptr);
        ASSERT_TRUE(WriteFileBytes(AccountFolder() + "\\CHECK1.TLR",
                                   AccountFileImage(AccountHeaderImage("Household", 0.0, "20080101"), transactions)));
    }

    // Opens the account with Open Existing Account on the start-up screen and OK in the
    // list, as a user does; the start-up screen is gone then and the main window takes the
    // mouse and the keys.
    void OpenAccount(TilloraApp& app)
    {
        // OK is pressed without choosing a row, so this relies on the entry the list has selected
        // when it opens.
        ClickButton(Control(m_Intro, IDC_START_OPEN));
        HWND list = WaitForDialog(app.ProcessId(), "Open Existing Account");
        ASSERT_NE(list, nullptr);
        ClickButton(Control(list, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return WindowText(app.MainWindow()) == "Tillora - [Household]"; }));
        // The title can change before the start-up screen has gone, so the test also waits until
        // the main window accepts input.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(m_Intro) && IsWindowEnabled(app.MainWindow()); }));
        // Null now means that an account is open. QuitProgram and CaptureMainWindowClient depend
        // on this.
        m_Intro = nullptr;
        Settle(app);
    }

    // Everything sent to the program so far has been handled.
    void Settle(TilloraApp& app)
    {
        // The member function hides the one in gui, hence the qualified name. Control 1264 is the
        // box beside the Ending Balance caption.
        EXPECT_TRUE(gui::Settle(Control(app.MainWindow(), 1264))) << "the program did not handle its input";
    }

    // Chooses the command from the menu bar with the keyboard.
    void Choose(TilloraApp& app, int command)
    {
        EXPECT_TRUE(app.ChooseFromMenu(command)) << "command " << command << " from the menu";
        // After Exit there may be no window left to answer, so waiting for it to settle would
        // fail.
        if (command != IDM_EXIT)
            Settle(app);
    }

    // Quits from the start-up screen, or with Exit once an account is open, and expects a
    // clean end.
    void QuitProgram(TilloraApp& app)
    {
        // While the start-up screen is up, the main window is disabled and its menu cannot be
        // used, so its Quit button is the way out.
        if (m_Intro)
            ClickButton(Control(m_Intro, IDC_DIALOG_CANCEL));
        else
            Choose(app, IDM_EXIT);
        // The odd starting value makes sure that a code which was never filled in cannot pass as
        // 0.
        DWORD exitCode = 1234;
        ASSERT_TRUE(app.WaitForExit(&exitCode));
        EXPECT_EQ(exitCode, 0u);
    }

    // The main window's client area as the user sees it once an account is open, after
    // everything has been painted.
    Capture CaptureMainWindowClient(TilloraApp& app)
    {
        EXPECT_EQ(m_Intro, nullptr) << "the start-up screen covers the register";
        PaintNow(app.MainWindow());
        return CaptureSettled(ClientRectOnScreen(app.MainWindow()));
    }

    // The check marks of the View menu (Current, All) and of the Date Format sub-menu, read
    // from the opened menus.
    std::vector<bool> ViewCheckMarks() { return CheckMarksOf(m_App, 'v', false, 3); }
    // Date Format is the first item of the Options menu, so opening that menu with the keyboard
    // leaves it selected for OpenSelectedSubmenu.
    std::vector<bool> DateFormatCheckMarks(TilloraApp& app) { return CheckMarksOf(app, 'o', true, 4); }

    // The marks must be read while the popup is open, and the menus are closed again whatever
    // happened. A popup that failed to open gives an empty list, which matches none of the
    // expected ones.
    std::vector<bool> CheckMarksOf(TilloraApp& app, char mnemonic, bool firstSubmenu, int itemCount)
    {
        HWND main = app.MainWindow();
        HWND popup = OpenMenuBarPopup(main, mnemonic);
        if (popup && firstSubmenu)
            popup = OpenSelectedSubmenu(main);
        std::vector<bool> marks = popup ? CheckMarks(popup, itemCount) : std::vector<bool>();
        CloseMenus(main);
        app.WaitForIdle();
        return marks;
    }

    TilloraApp m_App{TilloraExe()};
    HWND m_Intro = nullptr;
};

TEST_F(ProgramTest, FirstRunCreatesTheFoldersAndOptionsAndShowsTheStartupScreen)
{
    StartProgram(m_App);

    EXPECT_TRUE(DirectoryExists(AppDataFolder() + "\\VarnholtSoft"));
    EXPECT_TRUE(DirectoryExists(SettingsFolder()));
    EXPECT_TRUE(DirectoryExists(DocumentsFolder() + "\\VarnholtSoft"));
    EXPECT_TRUE(DirectoryExists(AccountFolder()));
    EXPECT_TRUE(ListFiles(AccountFolder(), "*").empty());

    // The options file is already there while the start-up screen waits, so it is written at the
    // start as well as on exit. Its first four bytes are the -3 that the quit test reads as a
    // number.
    std::vector<uint8_t> options = ReadFileBytes(OptionsFile());
    ASSERT_EQ(options.size(), 813u);
    EXPECT_EQ(options[0], 0xFD);
    EXPECT_EQ(options[1], 0xFF);
    EXPECT_EQ(options[2], 0xFF);
    EXPECT_EQ(options[3], 0xFF);

    EXPECT_EQ(WindowText(m_App.MainWindow()), "Tillora");
    EXPECT_EQ(WindowText(m_Intro), "");
    EXPECT_EQ(WindowText(Control(m_Intro, IDC_START_CREATE)), "Create &New Account");
    EXPECT_EQ(WindowText(Control(m_Intro, IDC_START_OPEN)), "&Open Existing Account");
    EXPECT_EQ(WindowText(Control(m_Intro, IDC_START_RECENT)), "Open Most &Recently Used Account");
    EXPECT_EQ(WindowText(Control(m_Intro, IDC_DIALOG_CANCEL)), "&Quit");
    EXPECT_EQ(FocusedWindow(m_Intro), Control(m_Intro, IDC_START_RECENT));
    EXPECT_FALSE(IsWindowEnabled(m_App.MainWindow())) << "the start-up screen is modal";

    RECT window = WindowRect(m_App.MainWindow());
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right - window.left, 800);
    EXPECT_EQ(window.bottom - window.top, 600);
    EXPECT_FALSE(IsZoomed(m_App.MainWindow()));

    QuitProgram(m_App);
}

TEST_F(ProgramTest, QuitEndsWithExitCodeZeroAndWritesTheOptions)
{
    StartProgram(m_App);
    // The start has already written this file, so it is removed to make sure that the one checked
    // below comes from quitting.
    ASSERT_TRUE(DeleteFileA(OptionsFile().c_str()));

    QuitProgram(m_App);

    std::vector<uint8_t> options = ReadFileBytes(OptionsFile());
    ASSERT_EQ(options.size(), 813u);
    EXPECT_EQ(OptionsField(options, 0), -3);
    EXPECT_EQ(OptionsField(options, 4), 0) << "date format";
    EXPECT_EQ(OptionsField(options, 8), 1) << "show state";
    EXPECT_EQ(OptionsField(options, 12), 1) << "start show state";
    EXPECT_EQ(OptionsField(options, 16), 0);
    EXPECT_EQ(OptionsField(options, 20), 0);
    EXPECT_EQ(OptionsField(options, 24), 800);
    EXPECT_EQ(OptionsField(options, 28), 600);
}

TEST_F(ProgramTest, EscapeOnTheStartupScreenQuits)
{
    StartProgram(m_App);
    PressKey(FocusedWindow(m_Intro), VK_ESCAPE);
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(ProgramTest, ExitCommandClosesTheProgram)
{
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    Choose(m_App, IDM_EXIT);
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(ReadFileBytes(OptionsFile()).size(), 813u);
}

TEST_F(ProgramTest, ASecondCopyBringsTheFirstForwardAndEnds)
{
    StartProgram(m_App);
    HWND first = m_App.MainWindow();
    // The first copy is put in the hardest state to bring forward: minimised, and disabled by its
    // modal start-up screen. The second copy must restore it, enable it and raise it.
    ShowWindow(first, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(first) != 0; }));
    ASSERT_FALSE(IsWindowEnabled(first));
    std::vector<uint8_t> optionsBefore = ReadFileBytes(OptionsFile());

    TilloraApp second(TilloraExe());
    ASSERT_TRUE(second.Start());
    DWORD exitCode = 1234;
    ASSERT_TRUE(second.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);

    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(first); }));
    EXPECT_TRUE(WaitUntil([&] { return ForegroundWindow() == first; }));
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_EQ(ProcessWindows(m_App.ProcessId(), "TilloraClass").size(), 1u);
    // This looks for another window of the class behind the first one in the stacking order,
    // whichever process owns it. The check before it counts the windows of the first process
    // alone.
    EXPECT_EQ(FindWindowExA(nullptr, first, "TilloraClass", nullptr), nullptr) << "only one main window";
    EXPECT_EQ(ReadFileBytes(OptionsFile()), optionsBefore) << "the second copy touches no file";

    // The start-up screen is still open here, so this leaves through its Quit button.
    QuitProgram(m_App);
}

TEST_F(ProgramTest, TheMenuBarHoldsEveryCommand)
{
    // The menu is read from the program's file, so this part needs no running process. The check
    // mark on Current is therefore the one stored in the resource.
    HMENU bar = LoadProgramMenu(TilloraExe(), "TilloraMenu");
    ASSERT_NE(bar, nullptr);

    std::vector<std::string> titles;
    for (const MenuEntry& entry : MenuEntries(bar))
        titles.push_back(entry.text);
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Options", "&About"}));

    std::vector<std::string> lines;
    FlattenMenu(bar, "", lines);
    const std::vector<std::string> expected = {
        "&File/Create &New Account...=1002",
        "&File/&Open Existing Account...=1003",
        "&File/-",
        "&File/&Delete Existing Account...=1004",
        "&File/&Rename Open Account...=1030",
        "&File/-",
        "&File/&Export Account Data...=1031",
        "&File/&Import Bank Statement...=1041",
        "&File/-",
        "&File/&Account Info...=1038",
        "&File/-",
        "&File/&Print...=1007",
        "&File/-",
        "&File/E&xit Tillora=1023",
        "&Edit/&Undo\tCtrl+Z=1047",
        "&Edit/&Redo\tCtrl+Y=1048",
        "&Edit/-",
        "&Edit/&New Transaction=1008",
        "&Edit/&Delete Transaction=1009",
        "&Edit/-",
        "&Edit/&Find...\tCtrl+F=1040",
        "&Edit/Find &Next\tF3=1046",
        "&Edit/-",
        "&Edit/&Insert Date\tAlt+D=1017",
        "&Edit/-",
        "&Edit/&Calculator\tF2=1022",
        "&Edit/-",
        "&Edit/&Balance Tillora...=1010",
        "&View/&Current=1012 *",
        "&View/&All=1011",
        "&View/Balance &Chart=1045",
        "&Options/&Date Format/MM/DD/YY=1026",
        "&Options/&Date Format/DD/MM/YY=1027",
        "&Options/&Date Format/YY/MM/DD=1028",
        "&Options/&Date Format/YY/DD/MM=1029",
        "&Options/&Password Protect/Create Password...=1035",
        "&Options/&Password Protect/Change Password...=1036",
        "&Options/&Password Protect/Remove Password...=1037",
        "&About/&Tillora Help\tF1=1016",
        "&About/&About...=1000",
    };
    EXPECT_EQ(lines, expected);
    DestroyMenu(bar);

    StartProgram(m_App);
    EXPECT_NE(GetMenu(m_App.MainWindow()), nullptr) << "the window shows the menu bar";
    QuitProgram(m_App);
}

TEST_F(ProgramTest, TheAcceleratorTableMapsTheKeysToTheirCommands)
{
    // Loading as a data file gives access to the resources without running any of the program's
    // code.
    HMODULE module = LoadLibraryExA(TilloraExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HACCEL table = LoadAcceleratorsA(module, MAKEINTRESOURCEA(1020));
    ASSERT_NE(table, nullptr);
    ACCEL entries[16] = {};
    int count = CopyAcceleratorTableA(table, entries, 16);
    struct Expected {
        BYTE flags;
        WORD key;
        WORD command;
    };
    // The three Ctrl commands are listed twice, once as a virtual key with FCONTROL and once as
    // the character that Ctrl with the letter produces: 6 for F, 26 for Z and 25 for Y. Alt+D
    // likewise appears in both cases of the letter.
    const Expected expected[] = {
        {FVIRTKEY, VK_F1, 1016},
        {FVIRTKEY, VK_F2, 1022},
        {FVIRTKEY, VK_F3, 1046},
        {FALT, 'd', 1017},
        {FALT, 'D', 1017},
        {0, 6, 1040},
        {FVIRTKEY | FCONTROL, 'F', 1040},
        {0, 26, 1047},
        {FVIRTKEY | FCONTROL, 'Z', 1047},
        {0, 25, 1048},
        {FVIRTKEY | FCONTROL, 'Y', 1048},
    };
    // This must stop the test on a mismatch, because the loop uses count to index an expected
    // table of 11 rows.
    ASSERT_EQ(count, 11);
    for (int i = 0; i < count; ++i) {
        // FNOINVERT affects just the highlighting of the menu bar, so it is masked out before
        // comparing.
        EXPECT_EQ(entries[i].fVirt & ~FNOINVERT, expected[i].flags) << "entry " << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << "entry " << i;
        EXPECT_EQ(entries[i].cmd, expected[i].command) << "entry " << i;
    }
    DestroyAcceleratorTable(table);
    FreeLibrary(module);
}

TEST_F(ProgramTest, ViewCommandsMoveTheCheckMark)
{
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    // The third mark belongs to Balance Chart, which must stay clear while the other two trade
    // places.
    EXPECT_EQ(ViewCheckMarks(), (std::vector<bool>{true, false, false})) << "Current, All, Balance Chart";

    Choose(m_App, IDM_VIEW_ALL);
    EXPECT_EQ(ViewCheckMarks(), (std::vector<bool>{false, true, false}));

    Choose(m_App, IDM_VIEW_CURRENT);
    EXPECT_EQ(ViewCheckMarks(), (std::vector<bool>{true, false, false}));

    QuitProgram(m_App);
}

TEST_F(ProgramTest, TheDateFormatMovesItsCheckMarkAndSurvivesARestart)
{
    // Day 31 cannot be a month, and 12, 31 and 08 all differ, so each of the four formats gives
    // its own text.
    WriteAccount({{"20081231", "", "Party", 50.0, 0.0, false}});
    StartProgram(m_App);
    OpenAccount(m_App);
    EXPECT_EQ(DateFormatCheckMarks(m_App), (std::vector<bool>{true, false, false, false}));
    const int formats[] = {IDM_DATE_MMDDYY, IDM_DATE_DDMMYY, IDM_DATE_YYMMDD, IDM_DATE_YYDDMM};
    const char* shown[] = {"12/31/08", "31/12/08", "08/12/31", "08/31/12"};
    // The order begins away from the default, format 0, and ends on 1. What is saved therefore
    // differs from what a fresh profile would show.
    for (int chosen : {3, 2, 0, 1}) {
        Choose(m_App, formats[chosen]);
        // Control 1131 is the date cell of the first row, 1130 + 7 * 0 + 1.
        EXPECT_EQ(WindowText(Control(m_App.MainWindow(), 1131)), shown[chosen]) << "after " << formats[chosen];
        std::vector<bool> expected(4, false);
        expected[chosen] = true;
        EXPECT_EQ(DateFormatCheckMarks(m_App), expected) << "after " << formats[chosen];
    }
    QuitProgram(m_App);
    EXPECT_EQ(OptionsField(ReadFileBytes(OptionsFile()), 4), 1) << "DD/MM/YY is format 1";

    TilloraApp again(TilloraExe());
    StartProgram(again);
    OpenAccount(again);
    EXPECT_EQ(DateFormatCheckMarks(again), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(WindowText(Control(again.MainWindow(), 1131)), "31/12/08");
    QuitProgram(again);
}

TEST_F(ProgramTest, TheRegisterHas135CellsAndAScrollBarInTheirPlaces)
{
    // The sample text goes into the fourth transaction so that it lands in row 3, clear of row 2,
    // where the test types.
    WriteAccount({{"20080105", "", "T0", 1.0, 0.0, false},
                  {"20080106", "", "T1", 1.0, 0.0, false},
                  {"20080107", "", "T2", 1.0, 0.0, false},
                  {"20080108", "", "WWW mmm iii", 1.0, 0.0, false}});
    StartProgram(m_App);
    HWND main = m_App.MainWindow();
    struct Column {
        int x;
        int width;
        LONG style;
    };
    // Neighbouring cells share one pixel column, so that their borders fall together: the date
    // cell covers 24 to 90 and the next one starts at 90.
    const Column columns[7] = {
        {3, 22, ES_CENTER | ES_UPPERCASE | ES_NOHIDESEL},
        {24, 67, ES_LEFT | ES_NOHIDESEL},
        {90, 39, ES_RIGHT | ES_NOHIDESEL},
        {128, 385, ES_LEFT | ES_NOHIDESEL},
        {512, 81, ES_RIGHT | ES_NOHIDESEL},
        {592, 81, ES_RIGHT | ES_NOHIDESEL},
        {672, 91, ES_RIGHT},
    };
    // Only these style bits are compared. ES_READONLY is included although no column lists it, so
    // a read-only cell would fail.
    const LONG alignment = ES_CENTER | ES_RIGHT | ES_UPPERCASE | ES_NOHIDESEL | ES_READONLY;
    for (int row = 0; row < 19; ++row) {
        for (int field = 0; field < 7; ++field) {
            // Identifiers run row by row, seven to a row, from 1130 to 1262 for the 19 rows. That
            // makes 133 cells, and the two balance boxes 1263 and 1264 bring the total to 135.
            int id = 1130 + 7 * row + field;
            HWND cell = Control(main, id);
            ASSERT_NE(cell, nullptr) << id;
            EXPECT_EQ(_stricmp(WindowClass(cell).c_str(), "Edit"), 0) << id;
            RECT r = ChildRect(main, cell);
            EXPECT_EQ(r.left, columns[field].x) << id;
            // Rows are 24 pixels apart and cells 22 high, so the last row starts at 459 and ends
            // at 481, above the divider at 484.
            EXPECT_EQ(r.top, 27 + 24 * row) << id;
            EXPECT_EQ(r.right - r.left, columns[field].width) << id;
            EXPECT_EQ(r.bottom - r.top, 22) << id;
            LONG style = GetWindowLongA(cell, GWL_STYLE);
            EXPECT_EQ(style & alignment, columns[field].style) << id;
            EXPECT_TRUE(style & WS_VISIBLE) << id;
            // The limit must be one character in the first column and anything but one in the
            // others.
            EXPECT_EQ(SendMessageA(cell, EM_GETLIMITTEXT, 0, 0) == 1, field == 0) << id;
        }
    }
    for (int id : {1263, 1264}) {
        HWND cell = Control(main, id);
        ASSERT_NE(cell, nullptr) << id;
        RECT r = ChildRect(main, cell);
        EXPECT_EQ(r.left, id == 1263 ? 125 : 550);
        EXPECT_EQ(r.top, 507);
        EXPECT_EQ(r.right - r.left, 92);
        EXPECT_EQ(r.bottom - r.top, 20);
        EXPECT_EQ(GetWindowLongA(cell, GWL_STYLE) & alignment, ES_RIGHT) << id;
    }
    HWND bar = Control(main, -1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(_stricmp(WindowClass(bar).c_str(), "ScrollBar"), 0);
    RECT r = ChildRect(main, bar);
    EXPECT_EQ(r.left, 764);
    EXPECT_EQ(r.top, 27);
    EXPECT_EQ(r.right - r.left, 23);
    // From 27, a height of 457 brings the bar exactly to the lower divider at 484.
    EXPECT_EQ(r.bottom - r.top, 457);
    EXPECT_TRUE(GetWindowLongA(bar, GWL_STYLE) & SBS_VERT);

    // These cells are in row 2, and the typing happens before an account is opened.
    HWND mark = Control(main, 1130 + 7 * 2);
    TypeText(mark, "rx");
    EXPECT_EQ(WindowText(mark), "R") << "the R cell capitalises and holds one character";
    HWND description = Control(main, 1130 + 7 * 2 + 3);
    TypeText(description, "Grocery store");
    EXPECT_EQ(WindowText(description), "Grocery store");

    // The cells write in the register font, Arial of 13 pixels: a description stands as
    // high as that font draws it here, and unlike the edit control's own font. (The edit
    // control spaces its characters by its own rule, so the width is only close.)
    const char sample[] = "WWW mmm iii";
    OpenAccount(m_App);
    HWND payee = Control(main, 1130 + 7 * 3 + 3);
    ASSERT_EQ(WindowText(payee), sample);
    Capture client = CaptureMainWindowClient(m_App);
    RECT inside = ChildRect(main, payee);
    // Shrinking by two pixels on each side keeps the cell's border out of the measured ink.
    InflateRect(&inside, -2, -2);
    RECT ink = client.InkBounds(inside, WHITE);
    HFONT arial = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SIZE expected = InkSize(sample, arial);
    DeleteObject(arial);
    SIZE unlike = InkSize(sample, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    // If both fonts drew the sample equally high, the height check below could not tell them
    // apart.
    ASSERT_NE(unlike.cy, expected.cy);
    EXPECT_EQ(ink.bottom - ink.top, expected.cy);
    EXPECT_NEAR(ink.right - ink.left, expected.cx, 4);

    QuitProgram(m_App);
}

TEST_F(ProgramTest, AFileWhereTheAccountFolderBelongsDoesNotStopTheStart)
{
    // A plain file with the folder's name makes it impossible to create the account folder. The
    // program must still start and write its options, which live elsewhere.
    ASSERT_TRUE(WriteFileBytes(DocumentsFolder() + "\\VarnholtSoft", {'x'}));
    StartProgram(m_App);
    EXPECT_TRUE(FileExists(DocumentsFolder() + "\\VarnholtSoft"));
    EXPECT_EQ(ReadFileBytes(OptionsFile()).size(), 813u) << "the settings folder is not blocked";
    QuitProgram(m_App);
    DeleteTree(DocumentsFolder() + "\\VarnholtSoft");
}

TEST_F(ProgramTest, TheFrameAndDividersArePaintedAtTheLeftOfANormalWindow)
{
    WriteAccount();
    StartProgram(m_App);
    HWND main = m_App.MainWindow();
    ASSERT_EQ(GetSystemMetrics(SM_CXFRAME), 4) << "the expected pixels assume a 4-pixel frame";
    // The window is 800 wide with a frame of 4 on each side, which leaves 792 client columns, 0 to
    // 791. The outermost right line of the frame would be at 792, outside the window, so the last
    // visible column shows the second line.
    const int W = 792;
    OpenAccount(m_App);
    Capture client = CaptureMainWindowClient(m_App);
    ASSERT_FALSE(client.IsEmpty());

    struct Expected {
        int x;
        int y;
        COLORREF colour;
        const char* what;
    };
    const Expected pixels[] = {
        {0, 0, BLACK, "outer outline, top-left corner"},
        {0, 300, BLACK, "outer outline, left"},
        {0, 546, BLACK, "outer outline, bottom-left end"},
        {400, 0, BLACK, "outer outline, top"},
        {W - 1, 0, BLACK, "outer outline, top, right end"},
        {400, 546, BLACK, "outer outline, bottom"},
        {1, 300, LIGHT_GREY, "second line, left"},
        {400, 1, LIGHT_GREY, "second line, top"},
        {W - 1, 300, BLACK, "second line, right"},
        {400, 545, BLACK, "second line, bottom"},
        {2, 300, WHITE, "third line, left"},
        {400, 2, WHITE, "third line, top"},
        {2, 2, WHITE, "third line, top-left corner"},
        {W - 2, 300, DARK_GREY, "third line, right"},
        {400, 544, DARK_GREY, "third line, bottom"},
        {3, 26, DARK_GREY, "upper divider, left end"},
        {400, 26, DARK_GREY, "upper divider"},
        {W - 4, 26, DARK_GREY, "upper divider, right end"},
        {W - 3, 26, LIGHT_GREY, "upper divider stops before the frame"},
        {3, 484, DARK_GREY, "lower divider, left end"},
        {400, 484, DARK_GREY, "lower divider"},
        {W - 4, 484, DARK_GREY, "lower divider, right end"},
        {400, 25, LIGHT_GREY, "heading band above the divider"},
        {400, 485, LIGHT_GREY, "below the lower divider"},
        {400, 547, LIGHT_GREY, "background below the frame"},
    };
    for (const Expected& p : pixels)
        EXPECT_EQ(client.Pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;

    RECT cell = ChildRect(main, Control(main, 1130));
    EXPECT_EQ(cell.left, 3);
    EXPECT_EQ(cell.top, 27);

    QuitProgram(m_App);
}

TEST_F(ProgramTest, TheHeadingsAndCaptionsSitInTheirRectangles)
{
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    Capture client = CaptureMainWindowClient(m_App);
    struct Heading {
        const char* text;
        int left;
        int right;
        bool centred;
    };
    const Heading headings[] = {
        {" R", 0, 21, true},         {"Date", 21, 87, true},
        {"Num", 87, 125, true},      {"Transaction Description", 125, 509, true},
        {"Payment", 509, 589, true}, {"Deposit", 589, 669, true},
        {"Balance", 669, 759, true},
    };
    for (const Heading& h : headings) {
        // The area begins after the three frame columns and ends above the divider in row 26,
        // since either would count as ink. For the first heading this moves the left side from 0
        // to 3.
        RECT area = {std::max(h.left, 3), 3, h.right, 26};
        RECT ink = client.InkBounds(area, LIGHT_GREY);
        ASSERT_LT(ink.left, ink.right) << h.text << " is drawn";
        EXPECT_GE(ink.top, 3) << h.text;
        EXPECT_LE(ink.bottom, 26) << h.text;
        int inkCentre = (ink.left + ink.right) / 2;
        EXPECT_NEAR(inkCentre, (h.left + h.right) / 2, 4) << h.text << " is centred";
        int middle = (ink.top + ink.bottom) / 2;
        EXPECT_NEAR(middle, 15, 3) << h.text << " is centred vertically";
    }
    // Nothing is drawn between the headings' rectangles and the frame's right side.
    RECT afterHeadings = {759, 3, 789, 26};
    RECT stray = client.InkBounds(afterHeadings, LIGHT_GREY);
    EXPECT_EQ(stray.right, 0);

    const Heading captions[] = {{"Opening Balance ", 17, 122, false}, {"Ending Balance  ", 400, 547, false}};
    for (const Heading& c : captions) {
        RECT area = {c.left, 505, c.right, 529};
        RECT ink = client.InkBounds(area, LIGHT_GREY);
        ASSERT_LT(ink.left, ink.right) << c.text << " is drawn";
        EXPECT_LE(ink.right, c.right) << c.text;
        // The captions end in spaces, which cannot be seen against the same grey, so the visible
        // ink may stop up to 14 pixels short of the edge.
        EXPECT_GE(ink.right, c.right - 14) << c.text << " is right-aligned";
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 517, 3) << c.text;
    }
    HWND main = m_App.MainWindow();
    EXPECT_EQ(ChildRect(main, Control(main, 1263)).left, 125);
    EXPECT_EQ(ChildRect(main, Control(main, 1264)).left, 550);

    QuitProgram(m_App);
}

TEST_F(ProgramTest, AMaximisedWindowCentresTheRegisterAndRestoringMovesItBack)
{
    WriteAccount();
    StartProgram(m_App);
    HWND main = m_App.MainWindow();
    // The expected positions hold for a screen 1920 pixels wide, so another size stops the test
    // here.
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    ASSERT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    const int centred = 564;    // (1920 - 792) / 2
    OpenAccount(m_App);

    ShowWindow(main, SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(main) != 0; }));
    Settle(m_App);
    EXPECT_EQ(ChildRect(main, Control(main, 1130)).left, centred + 3);
    EXPECT_EQ(ChildRect(main, Control(main, 1131)).left, centred + 24);
    // This is the last cell, 1262. Its left side moves by 564 while its top stays at 459, so
    // centring is horizontal only.
    EXPECT_EQ(ChildRect(main, Control(main, 1130 + 7 * 18 + 6)).left, centred + 672);
    EXPECT_EQ(ChildRect(main, Control(main, 1130 + 7 * 18 + 6)).top, 459);
    EXPECT_EQ(ChildRect(main, Control(main, 1264)).left, centred + 550);
    Capture maximised = CaptureMainWindowClient(m_App);
    EXPECT_EQ(maximised.Pixel(centred - 1, 300), LIGHT_GREY);
    EXPECT_EQ(maximised.Pixel(centred, 300), BLACK);
    EXPECT_EQ(maximised.Pixel(centred + 1, 300), LIGHT_GREY);
    EXPECT_EQ(maximised.Pixel(centred + 2, 300), WHITE);
    EXPECT_EQ(maximised.Pixel(centred + 400, 26), DARK_GREY);
    EXPECT_EQ(maximised.Pixel(centred + 400, 484), DARK_GREY);
    // Column 2 held the white frame line before maximising, so grey here shows that the old
    // picture was erased.
    EXPECT_EQ(maximised.Pixel(2, 300), LIGHT_GREY) << "nothing is left at the old place";

    ShowWindow(main, SW_RESTORE);
    ASSERT_TRUE(WaitUntil([&] { return !IsZoomed(main); }));
    Settle(m_App);
    EXPECT_EQ(ChildRect(main, Control(main, 1130)).left, 3);
    Capture restored = CaptureMainWindowClient(m_App);
    EXPECT_EQ(restored.Pixel(0, 300), BLACK);
    EXPECT_EQ(restored.Pixel(2, 300), WHITE);

    QuitProgram(m_App);
}

TEST_F(ProgramTest, MaximisedAtCloseIsMaximisedAtTheNextStart)
{
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    ShowWindow(m_App.MainWindow(), SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(m_App.MainWindow()) != 0; }));
    Settle(m_App);
    QuitProgram(m_App);
    std::vector<uint8_t> options = ReadFileBytes(OptionsFile());
    // 3 is SW_SHOWMAXIMIZED and 1, expected at the end of this test, is SW_SHOWNORMAL.
    EXPECT_EQ(OptionsField(options, 8), 3);
    EXPECT_EQ(OptionsField(options, 12), 3);

    TilloraApp again(TilloraExe());
    StartProgram(again);
    EXPECT_TRUE(IsZoomed(again.MainWindow()));
    HWND main = again.MainWindow();
    // The register must be centred as soon as the window appears, without a later resize: 564 + 3
    // = 567.
    EXPECT_EQ(ChildRect(main, Control(main, 1130)).left, 564 + 3);

    OpenAccount(again);
    // Restoring and quitting once more shows that the saved state also goes back and does not stay
    // maximised.
    ShowWindow(main, SW_RESTORE);
    ASSERT_TRUE(WaitUntil([&] { return !IsZoomed(main); }));
    Settle(again);
    QuitProgram(again);
    options = ReadFileBytes(OptionsFile());
    EXPECT_EQ(OptionsField(options, 8), 1);
    EXPECT_EQ(OptionsField(options, 12), 1);
}

// The start-up screen is modal and keeps the main window disabled, so the tests open an
// account first and then drag the window with the mouse as a user does.
TEST_F(ProgramTest, AMovedWindowReopensAtItsNewPlaceWithTheSameSize)
{
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    HWND main = m_App.MainWindow();
    RECT before = WindowRect(main);
    // The drag starts 10 pixels below the top edge, in the title bar. It moves by 420 - 300 = 120
    // across and 95 - 10 = 85 down, which are the shifts expected below.
    DragMouse({before.left + 300, before.top + 10}, {before.left + 420, before.top + 95});
    Settle(m_App);
    RECT after = WindowRect(main);
    EXPECT_EQ(after.left, before.left + 120);
    EXPECT_EQ(after.top, before.top + 85);
    EXPECT_EQ(after.right - after.left, 800);
    EXPECT_EQ(after.bottom - after.top, 600);
    QuitProgram(m_App);

    std::vector<uint8_t> options = ReadFileBytes(OptionsFile());
    EXPECT_EQ(OptionsField(options, 16), after.left);
    EXPECT_EQ(OptionsField(options, 20), after.top);
    EXPECT_EQ(OptionsField(options, 24), 800);
    EXPECT_EQ(OptionsField(options, 28), 600);

    TilloraApp again(TilloraExe());
    StartProgram(again);
    RECT reopened = WindowRect(again.MainWindow());
    // The place is compared with the start-up screen still open, so it must come from the options
    // and not from the account.
    EXPECT_EQ(reopened.left, after.left);
    EXPECT_EQ(reopened.top, after.top);
    EXPECT_EQ(reopened.right, after.right);
    EXPECT_EQ(reopened.bottom, after.bottom);
    QuitProgram(again);
}

TEST_F(ProgramTest, DraggingABorderLeavesTheSizeUnchanged)
{
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    HWND main = m_App.MainWindow();
    RECT before = WindowRect(main);
    auto sizeOf = [](const RECT& r) { return std::make_pair(r.right - r.left, r.bottom - r.top); };
    // Each drag starts where the window's border is: the cursor is there and the window
    // says so to the hit test. The right border, then the bottom one.
    const struct {
        POINT from;
        POINT to;
        LRESULT border;
    } drags[] = {
        {{before.right - 2, before.top + 300}, {before.right + 150, before.top + 300}, HTRIGHT},
        {{before.left + 400, before.bottom - 2}, {before.left + 400, before.bottom + 100}, HTBOTTOM},
    };
    for (const auto& drag : drags) {
        RECT now = WindowRect(main);
        ASSERT_EQ(sizeOf(now), sizeOf(before));
        // The points were worked out for the first position. If the previous drag moved the
        // window, both are shifted by the same distance, so a window now 150 further right is
        // grabbed 150 further right.
        POINT from = {drag.from.x + now.left - before.left, drag.from.y + now.top - before.top};
        POINT to = {drag.to.x + now.left - before.left, drag.to.y + now.top - before.top};
        ASSERT_TRUE(SetCursorPos(from.x, from.y));
        POINT cursor = {};
        // The cursor position is polled because the drag must not begin before the pointer has
        // arrived.
        ASSERT_TRUE(WaitUntil([&] { return GetCursorPos(&cursor) && cursor.x == from.x && cursor.y == from.y; }, 3000));
        EXPECT_EQ(WindowFromPoint(from), main);
        DWORD_PTR hit = 0;
        // The hit test shows that the window does offer a sizing border here, so an unchanged size
        // is not just the result of a missed grab. The timeout keeps a hung program from blocking
        // the test.
        ASSERT_TRUE(SendMessageTimeoutA(main, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y), SMTO_NORMAL, 5000, &hit));
        EXPECT_EQ(static_cast<LRESULT>(hit), drag.border) << "the drag starts on the border";
        DragMouse(from, to);
        Settle(m_App);
        // Real mouse input under a loaded Wine desktop now and then lands as a move of the
        // whole window; what must hold is the size.
        EXPECT_EQ(sizeOf(WindowRect(main)), sizeOf(before));
    }
    QuitProgram(m_App);
}

TEST_F(ProgramTest, TheWindowCannotBeMadeSmallerThanTheRegister)
{
    StartProgram(m_App);
    HWND main = m_App.MainWindow();
    MINMAXINFO limits = {};
    // Windows carries this structure to the other process and back. It starts at zero, so the
    // minimum size must come from the program's answer. With a frame of 4 the expected width is
    // 790 + 8 = 798.
    SendMessageA(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    int frame = GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(limits.ptMinTrackSize.x, 790 + 2 * frame);
    EXPECT_EQ(limits.ptMinTrackSize.y, 546 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 2 * frame);
    QuitProgram(m_App);
}

TEST_F(ProgramTest, TheCalculatorThatCannotStartIsReported)
{
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    std::string calculator = std::string(system) + "\\calc.exe";
    // The result is ignored because the file may not exist in the first place. The assertion after
    // it checks what matters.
    DeleteFileA(calculator.c_str());
    ASSERT_FALSE(FileExists(calculator));

    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    Choose(m_App, IDM_CALCULATOR);
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box));
    EXPECT_EQ(box.text, "Unable to load calc.exe.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK"}));
    // Waiting for the right icon first makes sure that the box has finished drawing before the two
    // others are ruled out.
    EXPECT_TRUE(WaitForSystemIcon(box.iconControl, IDI_INFORMATION));
    EXPECT_FALSE(ShowsSystemIcon(box.iconControl, IDI_ERROR));
    EXPECT_FALSE(ShowsSystemIcon(box.iconControl, IDI_WARNING));
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), m_App.MainWindow());
    AnswerMessageBox(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    QuitProgram(m_App);
}

TEST_F(ProgramTest, TheCalculatorIsStartedFromTheSystemFolder)
{
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    std::string calculator = std::string(system) + "\\calc.exe";
    // The last argument, FALSE, allows an existing calc.exe to be overwritten.
    ASSERT_TRUE(CopyFileA(WindowsPath(FAKE_PROGRAM_EXE).c_str(), calculator.c_str(), FALSE));

    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    Choose(m_App, IDM_CALCULATOR);
    bool started = WaitForFakeProgramRecord();
    std::string record = started ? ReadFakeProgramRecord() : std::string();
    // The copy is deleted before the assertion, which would otherwise leave it in the system
    // folder when it fails.
    DeleteFileA(calculator.c_str());
    ASSERT_TRUE(started);
    // The first line of the record is the path the program was started from. Letter case is
    // ignored, as Windows paths do not depend on it.
    EXPECT_EQ(_stricmp(record.substr(0, record.find('\n')).c_str(), calculator.c_str()), 0) << record;
    Settle(m_App);
    EXPECT_FALSE(MessageBoxIsUp(m_App.ProcessId()));
    QuitProgram(m_App);
}

TEST_F(ProgramTest, HelpOpensThePageInstalledBesideTheProgram)
{
    // The page is looked for in the program's own folder, which is what remains after cutting the
    // path at its last backslash.
    std::string page = TilloraExe().substr(0, TilloraExe().find_last_of('\\')) + "\\Tillora.html";
    ASSERT_TRUE(FileExists(page));
    std::vector<uint8_t> html = ReadFileBytes(page);
    std::string text(html.begin(), html.end());
    for (const char* topic : {"The register", "Keys", "Balancing", "Date formats"})
        EXPECT_NE(text.find(topic), std::string::npos) << topic;

    // The shell puts the path of the opened page in place of %1, so it reaches the fake program's
    // command line and its record. The quotes hold paths with spaces together.
    HtmlAssociation viewer("\"" + WindowsPath(FAKE_PROGRAM_EXE) + "\" \"%1\"");
    ASSERT_TRUE(viewer.IsSet());
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    Choose(m_App, IDM_HELP);
    ASSERT_TRUE(WaitForFakeProgramRecord());
    std::string record = ReadFakeProgramRecord();
    EXPECT_NE(record.find("Tillora.html"), std::string::npos) << record;
    QuitProgram(m_App);
}

TEST_F(ProgramTest, AboutShowsTheAboutBoxOverTheMainWindow)
{
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    Choose(m_App, 1000);
    HWND about = WaitForDialog(m_App.ProcessId(), "About");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(WindowText(Control(about, 2501)), "TILLORA");
    EXPECT_EQ(GetWindow(about, GW_OWNER), m_App.MainWindow());
    ClickButton(Control(about, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    Settle(m_App);
    // The focus must be in a child of the main window, such as a cell, and not on the main window
    // itself.
    EXPECT_EQ(GetParent(FocusedWindow(m_App.MainWindow())), m_App.MainWindow()) << "the register has the focus again";
    QuitProgram(m_App);
}

TEST_F(ProgramTest, HelpWithoutAProgramForThePageSaysSo)
{
    // The empty command registers a class for .html with no way to open it, so the shell finds no
    // program for the page.
    HtmlAssociation nothing("");
    ASSERT_TRUE(nothing.IsSet());
    WriteAccount();
    StartProgram(m_App);
    OpenAccount(m_App);
    Choose(m_App, IDM_HELP);
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box));
    EXPECT_EQ(box.text, "Unable to open the Tillora help page.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK"}));
    AnswerMessageBox(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    QuitProgram(m_App);
}

// Pictures for the documentation, written as BMP files into the build tree.
TEST_F(ProgramTest, Screenshots)
{
    WriteAccount({{"20081201", "1001", "Parkside Apartments - December rent", 1250.0, 0.0, false},
                  {"20081201", "", "Paycheck", 0.0, 2345.67, false},
                  {"20081203", "", "Grocery Mart", 126.45, 0.0, false}});
    StartProgram(m_App);
    HWND main = m_App.MainWindow();
    // The start-up screen is brought to the front so that it is seen over the register in the
    // first picture.
    SetForegroundWindow(m_Intro);
    PaintNow(main);
    CreateDirectoryA(WindowsPath(SCREENSHOT_DIR).c_str(), nullptr);
    // The window's outer rectangle is captured, so these pictures include the title bar and menu,
    // unlike the client captures of the other tests.
    Capture withStartup = CaptureSettled(WindowRect(main));
    EXPECT_TRUE(withStartup.SaveBmp(WindowsPath(SCREENSHOT_DIR) + "\\startup-screen.bmp"));

    OpenAccount(m_App);
    SetForegroundWindow(main);
    PaintNow(main);
    Capture register_ = CaptureSettled(WindowRect(main));
    EXPECT_TRUE(register_.SaveBmp(WindowsPath(SCREENSHOT_DIR) + "\\main-window.bmp"));
    QuitProgram(m_App);
}

} // namespace
