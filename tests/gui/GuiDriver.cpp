/*
 * Drives a separately running GUI program from a test: it starts the process, finds its windows by
 * process id and class, feeds them input, and reads back text, menus, list cells and screen
 * pixels. TilloraApp holds the process handles and main window, so Start and then
 * WaitForMainWindow must succeed before ChooseFromMenu can work. Much of the input is posted and
 * returns before the program has acted on it; callers follow up with WaitUntil, Settle or one of
 * the waiting finders built on WaitUntil. Screen checks copy pixels into a Capture and compare or
 * measure them there.
 */
#include "gui/GuiDriver.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gui {

namespace {

constexpr DWORD POLL_INTERVAL_MS = 25;
// Control id of the text in a system message box. IsMessageBox relies on it to tell such a box
// from other dialogs of the same window class.
constexpr int MESSAGE_BOX_TEXT_ID = 0xFFFF;

// Gives an empty string when the folder can't be resolved, so callers can't tell the reason for a
// failure.
std::string ShellFolder(int csidl)
{
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string();
    return path;
}

// Carries the filter into the EnumWindows callback and the matches back out. A null className
// accepts windows of any class.
struct ProcessWindowSearch {
    DWORD processId;
    const char* className;
    std::vector<HWND> found;
};

// Returns TRUE for rejected windows too, because FALSE would end the enumeration and lose the
// windows still to come.
BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ProcessWindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    if (search->className && WindowClass(window) != search->className)
        return TRUE;
    search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter)
{
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

// EnumChildWindows also descends into children of children, so the result is the whole subtree
// rather than one level.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

bool IsMessageBox(HWND dialog)
{
    return GetDlgItem(dialog, MESSAGE_BOX_TEXT_ID) != nullptr;
}

struct DialogSearch {
    DWORD processId;
    std::vector<HWND> found;
};

// Unlike CollectProcessWindow this has no visibility test, so a dialog that exists but is not
// shown yet is collected too.
BOOL CALLBACK CollectProcessDialog(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<DialogSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && WindowClass(window) == "#32770")
        search->found.push_back(window);
    return TRUE;
}

// Takes a snapshot of the box: later changes to its controls don't reach info. Old contents of
// info are dropped first, so buttons from an earlier box can't linger.
bool ReadMessageBox(HWND box, MessageBoxInfo& info)
{
    info = MessageBoxInfo();
    info.window = box;
    info.caption = WindowText(box);
    info.text = WindowText(GetDlgItem(box, MESSAGE_BOX_TEXT_ID));
    for (HWND child : Children(box)) {
        std::string kind = WindowClass(child);
        LONG style = GetWindowLongA(child, GWL_STYLE);
        // The style's low bits hold the kind of static control, so they are masked out before
        // comparing; a plain test for a set bit would confuse the kinds.
        if (_stricmp(kind.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)
            info.iconControl = child;
        if (_stricmp(kind.c_str(), "Button") == 0 && IsWindowVisible(child)) {
            // Text and id are pushed together, so buttons[i] and buttonIds[i] describe the same
            // button.
            info.buttons.push_back(WindowText(child));
            info.buttonIds.push_back(GetDlgCtrlID(child));
        }
    }
    return true;
}

// Injects real mouse input, which goes to whatever window lies at that point on the primary
// screen.
void SendMouseInput(DWORD flags, POINT screenPoint)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its
    // resolution. With a width of 1920, x = 1919 gives 65535 and x = 960 gives 32785.
    input.mi.dx = MulDiv(screenPoint.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screenPoint.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

} // namespace

// ---- Waiting ----------------------------------------------------------------------

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    // The elapsed time is an unsigned difference, which stays right when the tick counter wraps
    // round to 0 during the wait.
    DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        // One last check after the deadline catches a condition that came true during the final
        // sleep or while this thread was held up.
        if (GetTickCount() - start > timeoutMs)
            return condition();
        Sleep(POLL_INTERVAL_MS);
    }
}

// Waits until the thread owning markerEdit has worked through the messages posted to it so far. A
// posted change of the edit's text limit queues behind them, so once the limit reads back as the
// mark, they have been taken. The edit keeps the mark as its text limit afterwards.
bool Settle(HWND markerEdit, DWORD timeoutMs)
{
    // Static and rising, so a limit left by an earlier call can't be mistaken for the current
    // mark: the first call uses 900001 and 900002.
    static WPARAM s_Mark = 900000;
    // The second round covers messages the program posted to itself while handling those ahead of
    // the first mark.
    for (int round = 0; round < 2; ++round) {
        WPARAM mark = ++s_Mark;
        if (!PostMessageA(markerEdit, EM_SETLIMITTEXT, mark, 0))
            return false;
        // Polled often: a settle follows nearly every key a test presses.
        DWORD start = GetTickCount();
        for (;;) {
            DWORD_PTR limit = 0;
            // The query is sent, not posted, so it can overtake the queued mark; an old value just
            // means the queue isn't that far yet. The timeout keeps a hung program from blocking
            // the test for good.
            SendMessageTimeoutA(markerEdit, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 5000, &limit);
            if (limit == mark)
                break;
            if (GetTickCount() - start > timeoutMs)
                return false;
            Sleep(2);
        }
    }
    return true;
}

// ---- Files and the user profile ---------------------------------------------------

std::string DocumentsFolder()
{
    return ShellFolder(CSIDL_PERSONAL);
}

std::string AppDataFolder()
{
    return ShellFolder(CSIDL_APPDATA);
}

void ResetUserProfile()
{
    DeleteTree(DocumentsFolder() + "\\VarnholtSoft");
    DeleteTree(AppDataFolder() + "\\VarnholtSoft");
}

// False for a missing path as well as for a plain file, so its negation doesn't mean that a file
// exists.
bool DirectoryExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A missing, unreadable or empty file all give an empty vector; use FileExists where the
// difference matters.
std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Sharing for read and write lets the file be opened while the program still holds it open for
    // writing, provided the program's own sharing mode allows a reader.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr);
    if (size != INVALID_FILE_SIZE && size > 0) {
        bytes.resize(size);
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), size, &read, nullptr))
            read = 0;
        // Shrinks to what was really read, so a failed or short read leaves no zero bytes at the
        // end.
        bytes.resize(read);
    }
    CloseHandle(file);
    return bytes;
}

// Replaces an existing file. A false result can leave a created or partly written file behind.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // For an empty vector, creating the file is already the whole job, and WriteFile is skipped
    // since data() may be null.
    bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                written == bytes.size());
    CloseHandle(file);
    return ok;
}

// Returns bare names without the folder, in the order the file system delivers them; sort before
// comparing with a fixed list.
std::vector<std::string> ListFiles(const std::string& folder, const char* pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// Deletes a file, or a folder with its contents. Failures aren't reported: a file held open stays,
// and so do the folders above it. A missing path is simply left alone.
void DeleteTree(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // DeleteFile refuses a read-only file, so the attributes are cleared first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Without this test "." would lead back into the same folder and ".." into its parent.
            if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0)
                DeleteTree(path + "\\" + found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // RemoveDirectory works only on an empty folder, so it must come after the contents are gone
    // and the search handle is closed.
    RemoveDirectoryA(path.c_str());
}

// Turns slashes into backslashes and puts a drive before a rooted path: "/tmp/a.txt" becomes
// "Z:\tmp\a.txt", while "C:/a.txt" becomes "C:\a.txt".
std::string WindowsPath(const std::string& path)
{
    std::string result = path;
    for (char& c : result) {
        if (c == '/')
            c = '\\';
    }
    // Tests the original path, since in result the leading slash has already become a backslash. A
    // path that came with a leading backslash therefore gets no drive.
    if (!path.empty() && path[0] == '/')
        result = "Z:" + result;
    return result;
}

// ---- The program under test -------------------------------------------------------

TilloraApp::TilloraApp(std::string exePath) : m_ExePath(std::move(exePath))
{
}

TilloraApp::~TilloraApp()
{
    Kill();
}

// Returns once the process is created, which is before it has a window; WaitForMainWindow has to
// follow.
bool TilloraApp::Start(WORD showCommand)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    // Quoted so that a path with spaces stays one argument in the program's command line.
    std::string commandLine = "\"" + m_ExePath + "\"";
    // The program runs in its own folder: "C:\t\app.exe" gives "C:\t". The path must contain a
    // backslash for this.
    std::string folder = m_ExePath.substr(0, m_ExePath.find_last_of('\\'));
    m_MainWindow = nullptr;
    return CreateProcessA(m_ExePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &m_Process) != 0;
}

// Looks for a visible window and stores it in m_MainWindow for the other methods. After a timeout
// both the result and the member are null.
HWND TilloraApp::WaitForMainWindow(DWORD timeoutMs)
{
    WaitUntil(
        [this] {
            std::vector<HWND> windows = ProcessWindows(ProcessId(), "TilloraClass");
            m_MainWindow = windows.empty() ? nullptr : windows.front();
            return m_MainWindow != nullptr;
        },
        timeoutMs);
    return m_MainWindow;
}

bool TilloraApp::IsRunning() const
{
    // A wait of 0 ms merely asks for the state: a process handle is signalled once the process has
    // ended, so a timeout means it still runs.
    return m_Process.hProcess && WaitForSingleObject(m_Process.hProcess, 0) == WAIT_TIMEOUT;
}

// On false, whether from no process or a timeout, exitCode may not have been written. The handles
// stay open until Kill.
bool TilloraApp::WaitForExit(DWORD* exitCode, DWORD timeoutMs)
{
    if (!m_Process.hProcess || WaitForSingleObject(m_Process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(m_Process.hProcess, exitCode) != 0;
}

void TilloraApp::WaitForIdle(DWORD timeoutMs) const
{
    if (!m_Process.hProcess)
        return;
    // This covers the start-up phase: it returns once the process has first waited for input, and
    // later calls don't wait for new work.
    WaitForInputIdle(m_Process.hProcess, timeoutMs);
    if (m_MainWindow) {
        DWORD_PTR result = 0;
        // An answer shows that the window's thread is handling messages again. Sent messages
        // overtake posted ones, so posted input may still be queued; Settle is the wait for that.
        SendMessageTimeoutA(m_MainWindow, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result);
    }
}

// Can be called repeatedly: the members are reset at the end, so the destructor finds nothing to
// do after an explicit Kill.
void TilloraApp::Kill()
{
    if (m_Process.hProcess) {
        if (IsRunning()) {
            TerminateProcess(m_Process.hProcess, 99);
            // TerminateProcess only starts the ending. Waiting for it lets files the program held
            // open be released before a test deletes or reads them.
            WaitForSingleObject(m_Process.hProcess, 5000);
        }
        CloseHandle(m_Process.hProcess);
        CloseHandle(m_Process.hThread);
    }
    m_Process = PROCESS_INFORMATION();
    m_MainWindow = nullptr;
}

// ---- Windows and controls ---------------------------------------------------------

std::string WindowText(HWND window)
{
    if (!window)
        return std::string();
    char text[4096] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                             &length))
        return std::string();
    return std::string(text, strnlen(text, sizeof text));
}

std::string WindowClass(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT WindowRect(HWND window)
{
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

RECT ClientRectOnScreen(HWND window)
{
    RECT r = {};
    GetClientRect(window, &r);
    // The rectangle is passed as two points, its top left and bottom right corners; a null target
    // means screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT ChildRect(HWND parent, HWND child)
{
    RECT r = WindowRect(child);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Includes hidden dialogs, in contrast to ProcessWindows with the dialog class.
std::vector<HWND> ProcessDialogs(DWORD processId)
{
    DialogSearch search = {processId, {}};
    EnumWindows(CollectProcessDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ProcessWindows(DWORD processId, const char* className)
{
    ProcessWindowSearch search = {processId, className, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Matches by exact title when one is given and ignores controlId then; with a null title it takes
// a dialog that has a control with that id. Returns null on timeout.
HWND WaitForDialog(DWORD processId, const char* title, int controlId, DWORD timeoutMs)
{
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
            for (HWND candidate : ProcessWindows(processId, "#32770")) {
                // Message boxes share the dialog class, so one that happens to bear the same title
                // would otherwise be taken for the dialog.
                if (IsMessageBox(candidate))
                    continue;
                if ((title && WindowText(candidate) == title) || (!title && GetDlgItem(candidate, controlId))) {
                    dialog = candidate;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return dialog;
}

HWND Control(HWND parent, int id)
{
    return GetDlgItem(parent, id);
}

// Asks for the focus of the thread that owns the window, as GetFocus sees only the calling
// thread's own queue. Null can mean no focus or a failed query.
HWND FocusedWindow(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

HWND ForegroundWindow()
{
    return GetForegroundWindow();
}

// ---- Input ------------------------------------------------------------------------

void TypeText(HWND target, const std::string& text)
{
    // Unsigned, because a character above 127 would otherwise be sign-extended: 0xE9 would arrive
    // as 0xFFFFFFE9.
    for (unsigned char c : text)
        SendMessageA(target, WM_CHAR, c, 1);
}

// Replaces the field's text the way a user would: click for the focus, End, one Backspace per
// character, then the new text. Everything but the length query is posted, so call Settle before
// reading the field.
void TypeIntoField(HWND edit, const std::string& text)
{
    RECT r = {};
    GetClientRect(edit, &r);
    ClickAt(edit, 2, (r.bottom - r.top) / 2);
    PressKey(edit, VK_END);
    LRESULT length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
    for (LRESULT i = 0; i < length; ++i)
        PostMessageA(edit, WM_CHAR, VK_BACK, 1);
    for (unsigned char c : text)
        PostMessageA(edit, WM_CHAR, c, 1);
}

// Posts a key to one window, whichever has the focus. Posting doesn't change the keyboard state,
// so the target won't see a modifier as held; PressChord is for that.
void PressKey(HWND target, UINT virtualKey)
{
    UINT scan = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and bits 16 to 23 hold the scan code. For Enter, scan code
    // 0x1C, this makes 0x001C0001.
    PostMessageA(target, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    // The two top bits mark a key that was down before and is now being released.
    PostMessageA(target, WM_KEYUP, virtualKey, 1 | (scan << 16) | 0xC0000000u);
}

// Uses real input, so the strokes go to the foreground window, which the caller must have
// arranged. Releases run in reverse: Ctrl and S give Ctrl down, S down, S up, Ctrl up.
void PressChord(const std::vector<WORD>& keys)
{
    std::vector<INPUT> strokes;
    for (WORD key : keys) {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        strokes.push_back(down);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT up = {};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        strokes.push_back(up);
    }
    // One call for the whole chord keeps other keyboard input from getting in between its strokes.
    SendInput(static_cast<UINT>(strokes.size()), strokes.data(), sizeof(INPUT));
}

void PressCtrlAnd(WORD virtualKey)
{
    PressChord({VK_CONTROL, virtualKey});
}

// Posted, because a sent click would not return until its handler does, and a handler that opens a
// modal dialog would block the test.
void ClickButton(HWND button)
{
    PostMessageA(button, BM_CLICK, 0, 0);
}

// Takes client coordinates and leaves the real cursor where it is, so code that asks for the
// cursor position won't see this point.
void ClickAt(HWND window, int x, int y)
{
    LPARAM point = MAKELPARAM(x, y);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(window, WM_LBUTTONUP, 0, point);
}

void PostCommand(HWND window, int command)
{
    // A zero high word and a zero lParam are the form in which a menu choice arrives.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// The zero lParam stands for the window's own scroll bar, not a separate control. The position
// travels in 16 bits, so it must lie within 0 to 65535.
void Scroll(HWND window, int code, int position)
{
    PostMessageA(window, WM_VSCROLL, MAKEWPARAM(code, position), 0);
}

// Moves the real cursor in screen coordinates. The pauses give the program time to take each step;
// moves in quick succession would be merged into one.
void DragMouse(POINT from, POINT to)
{
    SetCursorPos(from.x, from.y);
    SendMouseInput(MOUSEEVENTF_MOVE, from);
    Sleep(100);
    SendMouseInput(MOUSEEVENTF_LEFTDOWN, from);
    Sleep(150);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the steps even, and step 10 lands exactly on the
        // target: from 0 to 25, step 3 is at 7 and step 10 at 25.
        POINT p = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        SendMouseInput(MOUSEEVENTF_MOVE, p);
        Sleep(40);
    }
    SendMouseInput(MOUSEEVENTF_LEFTUP, to);
    Sleep(150);
}

// ---- Menus ------------------------------------------------------------------------

std::vector<MenuEntry> MenuEntries(HMENU menu)
{
    std::vector<MenuEntry> entries;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        // One less than the buffer; longer texts are cut.
        item.cch = sizeof text - 1;
        MenuEntry entry;
        if (GetMenuItemInfoA(menu, i, TRUE, &item)) {
            entry.id = item.wID;
            entry.text = text;
            entry.separator = (item.fType & MFT_SEPARATOR) != 0;
            entry.checked = (item.fState & MFS_CHECKED) != 0;
            entry.submenu = item.hSubMenu;
        }
        // Added even when the query failed, so an entry's index remains its position in the menu.
        entries.push_back(entry);
    }
    return entries;
}

// Reads the menu from the program's resources without running its code. It shows the menu as built
// in, not its live check marks. The caller owns the result and must destroy it.
HMENU LoadProgramMenu(const std::string& exePath, const char* menuName)
{
    HMODULE module = LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return nullptr;
    HMENU menu = LoadMenuA(module, menuName);
    // LoadMenu has built a menu of its own by now, so it outlives the module.
    FreeLibrary(module);
    return menu;
}

namespace {

// Finds a popup that is not in before, since parent popups remain open while a sub-menu appears.
// The caller must take that list before it triggers the opening.
HWND WaitForNewPopup(DWORD processId, const std::vector<HWND>& before)
{
    HWND popup = nullptr;
    WaitUntil(
        [&] {
            for (HWND candidate : ProcessWindows(processId, "#32768")) {
                if (std::find(before.begin(), before.end(), candidate) == before.end()) {
                    popup = candidate;
                    return true;
                }
            }
            return false;
        },
        5000);
    return popup;
}

DWORD WindowProcess(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

// The letter after the single & of a menu text, in lower case; 0 when it has none.
char Mnemonic(const std::string& text)
{
    // Stops one short of the end, so a trailing & is never followed past the text.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled & is a literal one and is skipped as a pair: "A&&B &Copy" gives 'c', not 'b'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// The keys that lead from an open popup to command. An item with a letter of its own is
// reached by it; one without, or whose letter another item shares (the letter would only
// move between them), by Down from the first item, which the keyboard opens selected, and
// then Enter (or Right for a sub-menu).
bool FindMenuKeys(HMENU popup, UINT command, std::vector<MenuKey>& keys)
{
    std::vector<MenuEntry> entries = MenuEntries(popup);
    auto letterOf = [&entries](const MenuEntry& entry) {
        char letter = Mnemonic(entry.text);
        int sharing = 0;
        for (const MenuEntry& other : entries)
            sharing += !other.separator && letter != 0 && Mnemonic(other.text) == letter;
        // The count includes the entry itself, so 1 means that no other item uses the letter. With
        // no letter the count stays 0.
        return sharing == 1 ? letter : 0;
    };
    // Counts the items passed without separators, because Down skips those. In a popup of New,
    // Open, a separator and Exit, an Exit without a letter has position 2: two Downs, then Enter.
    int position = 0;
    for (const MenuEntry& entry : entries) {
        if (entry.separator)
            continue;
        std::vector<MenuKey> reach;
        if (char letter = letterOf(entry)) {
            reach.push_back({WM_CHAR, static_cast<WPARAM>(letter)});
        } else {
            for (int i = 0; i < position; ++i)
                reach.push_back({WM_KEYDOWN, VK_DOWN});
            reach.push_back({WM_KEYDOWN, static_cast<WPARAM>(entry.submenu ? VK_RIGHT : VK_RETURN)});
        }
        ++position;
        std::vector<MenuKey> inner;
        // Searches depth first and takes the first match. keys is written only on success, so a
        // failed branch leaves nothing in it.
        if ((entry.submenu && FindMenuKeys(entry.submenu, command, inner)) || (!entry.submenu && entry.id == command)) {
            keys = reach;
            keys.insert(keys.end(), inner.begin(), inner.end());
            return true;
        }
    }
    return false;
}

} // namespace

// Needs a letter on the menu bar entry as well: without one the popup can't be opened by key, and
// the result is false although keys has been filled.
bool FindMenuPath(HMENU bar, UINT command, char& barLetter, std::vector<MenuKey>& keys)
{
    for (const MenuEntry& entry : MenuEntries(bar)) {
        if (entry.submenu && FindMenuKeys(entry.submenu, command, keys)) {
            barLetter = Mnemonic(entry.text);
            return barLetter != 0;
        }
    }
    return false;
}

void PostMenuKeys(HWND window, const std::vector<MenuKey>& keys)
{
    // Sent to the window that owns the menu, as its menu loop takes the keys from that thread's
    // queue.
    for (const MenuKey& key : keys)
        PostMessageA(window, key.message, key.code, 1);
}

// Works out the keys from the program's resources and then walks the live menu with them. True
// means the popups have closed again, not that the command has finished.
bool TilloraApp::ChooseFromMenu(UINT command)
{
    HMENU bar = LoadProgramMenu(m_ExePath, "TilloraMenu");
    if (!bar || !m_MainWindow)
        return false;
    char barLetter = 0;
    std::vector<MenuKey> keys;
    bool found = FindMenuPath(bar, command, barLetter, keys);
    DestroyMenu(bar);
    if (!found)
        return false;
    // The popup opens once the menu loop has taken Alt and the letter; the item's keys
    // follow then, behind what the loop posts itself to open it.
    if (!OpenMenuBarPopup(m_MainWindow, barLetter))
        return false;
    PostMenuKeys(m_MainWindow, keys);
    if (WaitUntil([&] { return ProcessWindows(ProcessId(), "#32768").empty(); }, 5000))
        return true;
    // Leaves the menu loop, since a popup left open would swallow the keys of the next step.
    CloseMenus(m_MainWindow);
    return false;
}

// Opens a popup as Alt and its letter would. Null if none appears within 5 seconds.
HWND OpenMenuBarPopup(HWND window, char mnemonic)
{
    std::vector<HWND> before = ProcessWindows(WindowProcess(window), "#32768");
    // Posted, because the menu loop runs inside the handling of this message; a send would return
    // only once the menu is closed.
    PostMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(mnemonic));
    return WaitForNewPopup(WindowProcess(window), before);
}

// Requires an open menu whose selected item has a sub-menu; otherwise Right opens no such popup
// here.
HWND OpenSelectedSubmenu(HWND window)
{
    std::vector<HWND> before = ProcessWindows(WindowProcess(window), "#32768");
    PressKey(window, VK_RIGHT);
    return WaitForNewPopup(WindowProcess(window), before);
}

void CloseMenus(HWND window)
{
    PostMessageA(window, WM_CANCELMODE, 0, 0);
    WaitUntil([&] { return ProcessWindows(WindowProcess(window), "#32768").empty(); }, 5000);
    DWORD_PTR result = 0;
    // Waits until the window's thread answers, so the caller continues with a program that is
    // handling messages.
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
}

// Reads the marks off the screen, so the popup must be uncovered and its items of equal height. An
// empty result means that nothing could be captured or itemCount wasn't positive.
std::vector<bool> CheckMarks(HWND popup, int itemCount)
{
    std::vector<bool> marks;
    PaintNow(popup);
    Capture menu = CaptureSettled(WindowRect(popup));
    if (menu.IsEmpty() || itemCount <= 0)
        return marks;
    // Items fill the popup inside a border of a few pixels; the check mark is drawn at
    // the left of its item, before the text.
    const int border = 3;
    // With a height of 66 and 3 items, each band is (66 - 6) / 3 = 20 pixels, and item 1 covers
    // rows 23 to 42.
    int band = (menu.Height() - 2 * border) / itemCount;
    for (int i = 0; i < itemCount; ++i) {
        RECT item = {border, border + i * band, menu.Width() - border, border + (i + 1) * band};
        // Sampled near the right edge of the same item, so a highlighted item is compared with its
        // own highlight colour.
        COLORREF background = menu.Pixel(item.right - 2, (item.top + item.bottom) / 2);
        RECT checkColumn = {border, item.top + 1, border + 13, item.bottom - 1};
        RECT ink = menu.InkBounds(checkColumn, background);
        // Ink less than 4 pixels wide or high is taken for a stray speck, not a mark.
        marks.push_back(ink.right - ink.left >= 4 && ink.bottom - ink.top >= 4);
    }
    return marks;
}

// ---- Message boxes ----------------------------------------------------------------

bool MessageBoxIsUp(DWORD processId)
{
    std::vector<HWND> dialogs = ProcessDialogs(processId);
    return std::any_of(dialogs.begin(), dialogs.end(), IsMessageBox);
}

bool WaitForMessageBox(DWORD processId, MessageBoxInfo& info, DWORD timeoutMs)
{
    HWND box = nullptr;
    WaitUntil(
        [&] {
            for (HWND candidate : ProcessWindows(processId, "#32770")) {
                if (IsMessageBox(candidate)) {
                    box = candidate;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return box && ReadMessageBox(box, info);
}

// Returns before the box has closed. buttonId is one of the ids gathered in info, and the box must
// still exist.
void AnswerMessageBox(const MessageBoxInfo& info, int buttonId)
{
    ClickButton(GetDlgItem(info.window, buttonId));
}

// ---- Screen capture ---------------------------------------------------------------

Capture::Capture(int width, int height)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height)
{
}

// Outside the picture it gives CLR_INVALID, so callers may probe past the edges.
COLORREF Capture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return CLR_INVALID;
    uint32_t p = m_Pixels[static_cast<size_t>(y) * m_Width + x];
    // Pixels are stored as 0x00RRGGBB, while COLORREF has red in the low byte: 0x00FF8000 becomes
    // RGB(255, 128, 0).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool Capture::SaveBmp(const std::string& path) const
{
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes and take 16.
    int rowBytes = (m_Width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = m_Width;
    info.biHeight = m_Height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = rowBytes * m_Height;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<uint8_t> bytes(file.bfSize);
    memcpy(bytes.data(), &file, sizeof file);
    memcpy(bytes.data() + sizeof file, &info, sizeof info);
    for (int y = 0; y < m_Height; ++y) {
        // A positive height means rows are stored from the bottom up, so picture row 0 goes last
        // in the file.
        uint8_t* row = bytes.data() + file.bfOffBits + static_cast<size_t>(m_Height - 1 - y) * rowBytes;
        for (int x = 0; x < m_Width; ++x) {
            uint32_t p = m_Pixels[static_cast<size_t>(y) * m_Width + x];
            row[3 * x] = p & 0xFF;
            row[3 * x + 1] = (p >> 8) & 0xFF;
            row[3 * x + 2] = (p >> 16) & 0xFF;
        }
    }
    return WriteFileBytes(path, bytes);
}

bool Capture::SamePicture(const Capture& other) const
{
    return m_Width == other.m_Width && m_Height == other.m_Height && m_Pixels == other.m_Pixels;
}

// Finds the smallest rectangle around pixels that differ from background, with right and bottom
// exclusive: a single such pixel at (4, 6) gives {4, 6, 5, 7}.
RECT Capture::InkBounds(const RECT& area, COLORREF background) const
{
    // Starts inside out, so the first ink pixel sets all four sides, and bounds that are still
    // inverted afterwards mean there was no ink.
    RECT bounds = {area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (Pixel(x, y) == background || Pixel(x, y) == CLR_INVALID)
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    if (bounds.left >= bounds.right)
        bounds = RECT{0, 0, 0, 0};
    return bounds;
}

// Copies what the screen shows, including whatever covers the window of interest. An empty or
// inverted rectangle gives an empty Capture.
Capture CaptureScreen(const RECT& screenRect)
{
    int width = screenRect.right - screenRect.left;
    int height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0)
        return Capture();
    Capture capture(width, height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // Negative for rows from the top down, the order Capture uses. At 32 bits per pixel rows need
    // no padding, so one memcpy is enough.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, screenRect.left, screenRect.top, SRCCOPY);
        // GDI may still hold the blit in a batch; the bits must not be read before it is flushed.
        GdiFlush();
        memcpy(capture.Bits(), bits, static_cast<size_t>(width) * height * 4);
        SelectObject(memory, previous);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // The fourth byte carries no colour and isn't defined, so it is cleared; otherwise SamePicture
    // could see a difference that nobody can.
    for (int i = 0; i < width * height; ++i)
        capture.Bits()[i] &= 0x00FFFFFF;
    return capture;
}

void PaintNow(HWND window)
{
    // Without an invalidate flag this paints just the regions already waiting for it, children
    // included.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
}

// Returns once two captures about 25 ms apart are equal, which lets fades and late painting
// finish. After 100 tries the last picture is returned although it was still changing.
Capture CaptureSettled(const RECT& screenRect)
{
    Capture previous = CaptureScreen(screenRect);
    for (int attempt = 0; attempt < 100; ++attempt) {
        Sleep(POLL_INTERVAL_MS);
        Capture current = CaptureScreen(screenRect);
        if (current.SamePicture(previous))
            return current;
        previous = current;
    }
    return previous;
}

Capture CaptureClient(HWND window)
{
    return CaptureScreen(ClientRectOnScreen(window));
}

Capture CaptureWindow(HWND window)
{
    return CaptureScreen(WindowRect(window));
}

// Polls because a box can be found before its icon has been painted.
bool WaitForSystemIcon(HWND iconControl, LPCSTR systemIcon, DWORD timeoutMs)
{
    return WaitUntil([&] { return ShowsSystemIcon(iconControl, systemIcon); }, timeoutMs);
}

// Draws the expected icon itself and compares it with the screen. Small colour deviations are
// tolerated; the control must be uncovered and show the icon at its top left.
bool ShowsSystemIcon(HWND iconControl, LPCSTR systemIcon)
{
    HICON icon = LoadIconA(nullptr, systemIcon);
    if (!iconControl || !icon)
        return false;
    int size = GetSystemMetrics(SM_CXICON);
    RECT onScreen = ClientRectOnScreen(iconControl);
    onScreen.right = onScreen.left + size;
    onScreen.bottom = onScreen.top + size;
    Capture shown = CaptureScreen(onScreen);
    if (shown.IsEmpty())
        return false;

    // The icon drawn here over the background the control shows at its transparent corner.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and would yield
    // one without colours.
    HBITMAP canvas = CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ previous = SelectObject(memory, canvas);
    HBRUSH background = CreateSolidBrush(shown.Pixel(0, 0));
    RECT all = {0, 0, size, size};
    FillRect(memory, &all, background);
    DeleteObject(background);
    DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);

    int matching = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            COLORREF expected = GetPixel(memory, x, y);
            COLORREF actual = shown.Pixel(x, y);
            int difference = abs(GetRValue(expected) - GetRValue(actual)) +
                             abs(GetGValue(expected) - GetGValue(actual)) +
                             abs(GetBValue(expected) - GetBValue(actual));
            if (difference <= 24)
                ++matching;
        }
    }
    // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, previous);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // 95 percent must match: for a 32 by 32 icon that is at least 973 of 1024 pixels.
    return matching * 100 >= size * size * 95;
}

// ---- List views of the program ---------------------------------------------------

namespace {

// A block of memory in the program's process, for the list-view messages whose argument
// points to memory the control writes into.
class RemoteBlock {
public:
    // A failure to open the process or allocate leaves the address null, which Write and Read turn
    // into false, so callers need only check those.
    RemoteBlock(DWORD processId, size_t size)
        : m_Process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId))
    {
        if (m_Process)
            m_Address =
                static_cast<char*>(VirtualAllocEx(m_Process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~RemoteBlock()
    {
        if (m_Address)
            VirtualFreeEx(m_Process, m_Address, 0, MEM_RELEASE);
        if (m_Process)
            CloseHandle(m_Process);
    }
    // A copy would free the same remote memory and close the same handle a second time.
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    char* Address() const { return m_Address; }
    bool Write(size_t offset, const void* data, size_t size)
    {
        SIZE_T done = 0;
        return m_Address && WriteProcessMemory(m_Process, m_Address + offset, data, size, &done) && done == size;
    }
    bool Read(size_t offset, void* data, size_t size)
    {
        SIZE_T done = 0;
        return m_Address && ReadProcessMemory(m_Process, m_Address + offset, data, size, &done) && done == size;
    }

private:
    HANDLE m_Process;
    char* m_Address = nullptr;
};

constexpr size_t CELL_TEXT_MAX = 260;

} // namespace

// The system doesn't carry this message's structure across processes, so request and text buffer
// must lie in the program's memory. The block holds the LVITEMA first and the text right behind
// it.
std::string ListCell(DWORD processId, HWND list, int item, int column)
{
    RemoteBlock remote(processId, sizeof(LVITEMA) + CELL_TEXT_MAX);
    LVITEMA request = {};
    request.iSubItem = column;
    // An address in the other process; it must not be dereferenced here.
    request.pszText = remote.Address() + sizeof request;
    request.cchTextMax = CELL_TEXT_MAX;
    // The extra byte is never overwritten by the read, so the text is terminated even when the
    // cell fills the buffer.
    char text[CELL_TEXT_MAX + 1] = {};
    // A distinct marker keeps a failed access from passing for an empty cell.
    if (!remote.Write(0, &request, sizeof request) || !remote.Write(sizeof request, text, CELL_TEXT_MAX))
        return "<unreadable>";
    SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(remote.Address()));
    if (!remote.Read(sizeof request, text, CELL_TEXT_MAX))
        return "<unreadable>";
    return text;
}

int ListCount(HWND list)
{
    return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

std::vector<std::vector<std::string>> ListRows(DWORD processId, HWND list, int columns)
{
    std::vector<std::vector<std::string>> rows;
    // The count is asked again for each row, so a list that shrinks while being read ends the loop
    // early.
    for (int item = 0; item < ListCount(list); ++item) {
        std::vector<std::string> row;
        for (int column = 0; column < columns; ++column)
            row.push_back(ListCell(processId, list, item, column));
        rows.push_back(row);
    }
    return rows;
}

// Gives client coordinates of the list, fit for ClickAt, or {-1, -1} on failure.
POINT ListCellCentre(DWORD processId, HWND list, int item, int column)
{
    RemoteBlock remote(processId, sizeof(RECT));
    // The message reads its input from the rectangle it later fills: left says which part is
    // wanted, top holds the column.
    RECT rect = {LVIR_BOUNDS, column, 0, 0};
    if (!remote.Write(0, &rect, sizeof rect) ||
        !SendMessageA(list, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(remote.Address())) ||
        !remote.Read(0, &rect, sizeof rect))
        return POINT{-1, -1};
    // A cell from 100 to 180 across and 20 to 38 down gives (140, 29).
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace gui
