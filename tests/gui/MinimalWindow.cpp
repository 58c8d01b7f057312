// The floor under the start-up timing: the least a Win32 program does to show something
// and wait for the user. It registers a class, shows one window with one static picture
// and one button, and runs its message loop until the window is closed.
#include <windows.h>

namespace {

const char FLOOR_CLASS_NAME[] = "TilloraFloorClass";
constexpr int FLOOR_PICTURE_ID = 1;

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = FLOOR_CLASS_NAME;
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND window = CreateWindowExA(0, FLOOR_CLASS_NAME, "Floor", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                  instance, nullptr);
    if (!window)
        return 1;
    HWND picture = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, 10, 10, 291, 162, window,
                                   nullptr, instance, nullptr);
    HBITMAP bitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(FLOOR_PICTURE_ID));
    SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    CreateWindowExA(0, "button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 190, 80, 24, window,
                    reinterpret_cast<HMENU>(IDOK), instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    DeleteObject(bitmap);
    return static_cast<int>(message.wParam);
}
