// Drives the real Tillora.exe from a test program, the way a user would: starts it in an
// empty user profile, finds its windows, dialogs and controls, types and clicks, reads
// texts, menus and message boxes, captures what is on the screen and reads the files it
// writes. The program runs as a second process; everything here works across processes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gui {

constexpr DWORD DEFAULT_TIMEOUT_MS = 20000;

// ---- Waiting ----------------------------------------------------------------------

// Polls condition until it holds or timeoutMs has passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = DEFAULT_TIMEOUT_MS);

// Returns once the thread of markerEdit has handled everything posted to it so far, and
// whatever that posted in turn: a text limit posted behind the input to an edit control
// that nothing else limits comes back through the same queue (also through the loop of a
// dialog or message box that the input brought up). Twice, for messages posted while
// handling. False when the program did not get there within timeoutMs.
bool Settle(HWND markerEdit, DWORD timeoutMs = DEFAULT_TIMEOUT_MS);

// ---- Files and the user profile ---------------------------------------------------

std::string DocumentsFolder();
std::string AppDataFolder();
// Deletes the program's folders (VarnholtSoft) under Documents and AppData, so that the
// next start is a first run.
void ResetUserProfile();

bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Names of the files in folder that match pattern (for example "*.TLR").
std::vector<std::string> ListFiles(const std::string& folder, const char* pattern);
void DeleteTree(const std::string& path);

// A Windows path for a path the build gave as a Unix path (Wine maps / to Z:).
std::string WindowsPath(const std::string& path);

// ---- The program under test -------------------------------------------------------

class TilloraApp {
public:
    explicit TilloraApp(std::string exePath);
    ~TilloraApp();
    TilloraApp(const TilloraApp&) = delete;
    TilloraApp& operator=(const TilloraApp&) = delete;

    bool Start(WORD showCommand = SW_SHOWNORMAL);
    // The visible "TilloraClass" window of this process, once it is there.
    HWND WaitForMainWindow(DWORD timeoutMs = DEFAULT_TIMEOUT_MS);
    HWND MainWindow() const { return m_MainWindow; }
    DWORD ProcessId() const { return m_Process.dwProcessId; }
    DWORD ThreadId() const { return m_Process.dwThreadId; }
    bool IsRunning() const;
    // Waits until the process has ended and returns true with its exit code.
    bool WaitForExit(DWORD* exitCode, DWORD timeoutMs = DEFAULT_TIMEOUT_MS);
    // Waits until the program waits for input with an empty queue.
    void WaitForIdle(DWORD timeoutMs = 5000) const;
    // Chooses the command from the program's menu bar with the keyboard, the way a user
    // does: Alt and the menu's letter, then the letter of each item on the way (or the
    // arrow keys and Enter for an item without one). The path is read from the program's
    // menu resource, so a command that is not in the menu is reported, not sent; a grey
    // item does nothing. Returns once the menus are closed; window must be enabled.
    bool ChooseFromMenu(UINT command);
    void Kill();

private:
    std::string m_ExePath;
    PROCESS_INFORMATION m_Process = {};
    HWND m_MainWindow = nullptr;
};

// ---- Windows and controls ---------------------------------------------------------

std::string WindowText(HWND window);
std::string WindowClass(HWND window);
RECT WindowRect(HWND window);
// The client rectangle of window in screen coordinates.
RECT ClientRectOnScreen(HWND window);
// The rectangle of child in the client coordinates of parent.
RECT ChildRect(HWND parent, HWND child);

// Visible top-level windows of a process, optionally of one class.
std::vector<HWND> ProcessWindows(DWORD processId, const char* className = nullptr);
// Every dialog (#32770) of the process, shown or still hidden: a modal dialog becomes
// visible only once its loop has run dry, but it exists as soon as the input that opens it
// has been handled.
std::vector<HWND> ProcessDialogs(DWORD processId);
// Waits for a visible dialog (#32770) of the process whose title is title, or, with a
// null title, one that has a control with the identifier controlId.
HWND WaitForDialog(DWORD processId, const char* title, int controlId = 0, DWORD timeoutMs = DEFAULT_TIMEOUT_MS);
HWND Control(HWND parent, int id);
// The window that has the keyboard focus in the thread of window.
HWND FocusedWindow(HWND window);
HWND ForegroundWindow();

// ---- Input ------------------------------------------------------------------------

// Sends each character as WM_CHAR to target, as typing into it.
void TypeText(HWND target, const std::string& text);
// What a user does to fill in a dialog's field: clicks into it, goes to its end with End,
// takes what it holds away with Backspace and types text, so the field's text limit, its
// width and any character filter apply. Everything is posted, in order behind earlier
// input; the length of the old text is read when called, so input before it that changes
// the field must have been handled.
void TypeIntoField(HWND edit, const std::string& text);
// Posts WM_KEYDOWN and WM_KEYUP of a virtual key to target.
void PressKey(HWND target, UINT virtualKey);
// Presses keys together on the keyboard, as real key strokes to the foreground window: down
// in order, then up in the reverse order (Ctrl+Home, Shift+Tab), so that the program sees
// the state of Ctrl and Shift as a user's typing gives it.
void PressChord(const std::vector<WORD>& keys);
// Ctrl with a key, as real key strokes to the foreground window (accelerators look at the
// state of Ctrl, which posted messages do not change).
void PressCtrlAnd(WORD virtualKey);
// Presses a push button (BM_CLICK).
void ClickButton(HWND button);
// A left click at client point (x, y) of window (WM_LBUTTONDOWN, WM_LBUTTONUP).
void ClickAt(HWND window, int x, int y);
// Posts a command straight to window, past the menus and their grey items. Only for a
// test about the command itself; a user chooses it with TilloraApp::ChooseFromMenu.
void PostCommand(HWND window, int command);
// Sends a scroll-bar event (SB_ code and thumb position) to window.
void Scroll(HWND window, int code, int position);
// Real mouse input: presses the left button at screen point from, moves to the screen point
// to in steps, and releases it there.
void DragMouse(POINT from, POINT to);

// ---- List views of the program ---------------------------------------------------

// The text of a cell (column 0 is the item itself) of a list view of the process.
std::string ListCell(DWORD processId, HWND list, int item, int column);
int ListCount(HWND list);
// Every item's first `columns` cells.
std::vector<std::vector<std::string>> ListRows(DWORD processId, HWND list, int columns);
// The middle of a cell, in the list's client coordinates.
POINT ListCellCentre(DWORD processId, HWND list, int item, int column);

// ---- Menus ------------------------------------------------------------------------

struct MenuEntry {
    UINT id = 0;
    std::string text;
    bool separator = false;
    bool checked = false;
    HMENU submenu = nullptr;
};
std::vector<MenuEntry> MenuEntries(HMENU menu);
// A menu handle belongs to the process that loaded it, so a test reads the structure
// from the program's menu resource and the live check marks from the screen.
// Loads a menu resource of the program file, to be read here with MenuEntries.
HMENU LoadProgramMenu(const std::string& exePath, const char* menuName);

// A key that the menu loop takes: a typed letter (WM_CHAR) or an arrow or Enter (WM_KEYDOWN).
struct MenuKey {
    UINT message;
    WPARAM code;
};
// The keyboard's way to command in the menu bar: the menu's letter, then for the popup and
// each sub-menu on the way the item's letter, or Down from the first item (which opens
// selected) and Enter or Right for an item without one. False when command is not there.
bool FindMenuPath(HMENU bar, UINT command, char& barLetter, std::vector<MenuKey>& keys);
// Posts the keys to window, for its open menu.
void PostMenuKeys(HWND window, const std::vector<MenuKey>& keys);

// Opens the popup of the menu-bar item with the mnemonic letter, as Alt and the letter do,
// and returns the popup's window. window must be enabled.
HWND OpenMenuBarPopup(HWND window, char mnemonic);
// Opens the sub-menu of the selected item of the open popup (Right arrow) and returns it.
HWND OpenSelectedSubmenu(HWND window);
// Closes every open menu of window.
void CloseMenus(HWND window);
// Which items of an open popup of itemCount items of equal height show a check mark.
std::vector<bool> CheckMarks(HWND popup, int itemCount);

// ---- Message boxes ----------------------------------------------------------------

struct MessageBoxInfo {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    HWND iconControl = nullptr;             // the static that shows the icon, if any
    std::vector<std::string> buttons;       // texts, in tab order
    std::vector<int> buttonIds;
};
// Waits for a message box of the process and reads it.
bool WaitForMessageBox(DWORD processId, MessageBoxInfo& info, DWORD timeoutMs = DEFAULT_TIMEOUT_MS);
// Whether a message box of the process is there now, shown or about to be shown. After a
// Settle, a box that the input brought up is there.
bool MessageBoxIsUp(DWORD processId);
// Presses the button with the identifier (IDOK, IDYES, ...) of a message box.
void AnswerMessageBox(const MessageBoxInfo& info, int buttonId);

// ---- Screen capture ---------------------------------------------------------------

class Capture {
public:
    Capture() = default;
    Capture(int width, int height);
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool IsEmpty() const { return m_Pixels.empty(); }
    // The pixel at (x, y) as a COLORREF (0x00BBGGRR); CLR_INVALID outside the picture.
    COLORREF Pixel(int x, int y) const;
    // Writes a 24-bit BMP file.
    bool SaveBmp(const std::string& path) const;
    // The smallest rectangle inside area whose pixels differ from background.
    RECT InkBounds(const RECT& area, COLORREF background) const;
    bool SamePicture(const Capture& other) const;

    uint32_t* Bits() { return m_Pixels.data(); }

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint32_t> m_Pixels;     // top-down rows of 0x00RRGGBB
};

// What the screen shows in the given screen rectangle.
Capture CaptureScreen(const RECT& screenRect);
Capture CaptureClient(HWND window);
Capture CaptureWindow(HWND window);
// Whether the static control shows the system icon (IDI_INFORMATION, ...): compares the
// pixels on the screen with the icon drawn here, where its mask is opaque.
bool ShowsSystemIcon(HWND iconControl, LPCSTR systemIcon);
// Waits until the control shows the icon: a message box is visible before it has painted
// its icon and before the painting has reached the screen.
bool WaitForSystemIcon(HWND iconControl, LPCSTR systemIcon, DWORD timeoutMs = 5000);
// Has window and its children paint what they have to paint now, and waits until its
// thread has gone back to its message loop, where the painting reaches the screen.
void PaintNow(HWND window);
// Captures the screen rectangle once two captures in a row agree: what the program last
// painted has reached the screen.
Capture CaptureSettled(const RECT& screenRect);

// Another program holding a file open, with or without letting others read it.
class HeldFile {
public:
    explicit HeldFile(const std::string& path, DWORD share = 0)
        : m_File(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool IsHeld() const { return m_File != INVALID_HANDLE_VALUE; }
    void Release()
    {
        if (m_File != INVALID_HANDLE_VALUE)
            CloseHandle(m_File);
        m_File = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_File;
};

} // namespace gui
