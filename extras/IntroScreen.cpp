#include "extras/IntroScreen.h"

#include "diag/Log.h"
#include "diag/StartupTicks.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/UiContext.h"

namespace {

// Where the pictures go, in client pixels: they keep their size whatever the dialog units.
struct PicturePlace {
    const char* m_Resource;
    int m_X;
    int m_Y;
    int m_Width;
    int m_Height;
};

// The second picture starts directly below the first: 16 + 162 = 178. BitBlt copies without
// scaling, so width and height also limit how much of each bitmap is shown.
constexpr PicturePlace INTRO_PICTURES[] = {
    {RES_INTRO_PICTURE, 24, 16, 291, 162},
    {RES_NOTICE_PICTURE, 10, 178, 320, 50},
};

INT_PTR OnInitDialog(HWND dialog, LPARAM)
{
    PlaceDialog(dialog, DLG_INTRO, DIALOG_FONT_HEADING, 0);
    SetFocus(GetDlgItem(dialog, IDC_START_RECENT));
    StartupTick("start-up screen created");
    return FALSE;
}

bool IsPictureVisible(HDC dc, const PicturePlace& place)
{
    RECT area = {place.m_X, place.m_Y, place.m_X + place.m_Width, place.m_Y + place.m_Height};
    return RectVisible(dc, &area) != FALSE;
}

// Loads the pictures that dc shows afresh and copies them into it; a picture that cannot be
// loaded is left out. Serves WM_PAINT and WM_PRINTCLIENT, which every themed button sends
// to draw the screen behind itself: a picture outside what dc shows is not loaded at all.
void PaintIntroPictures(HDC dc)
{
    bool visible[2] = {IsPictureVisible(dc, INTRO_PICTURES[0]), IsPictureVisible(dc, INTRO_PICTURES[1])};
    if (!visible[0] && !visible[1])
        return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) {
        LogPrintf("The start-up screen's pictures are not drawn: CreateCompatibleDC failed");
        return;
    }
    HBITMAP pictures[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (!visible[i])
            continue;
        pictures[i] = LoadBitmapA(g_hInstance, INTRO_PICTURES[i].m_Resource);
        if (!pictures[i])
            LogPrintf("The start-up screen's picture %s was not loaded", INTRO_PICTURES[i].m_Resource);
    }
    HGDIOBJ original = GetCurrentObject(memory, OBJ_BITMAP);
    for (int i = 0; i < 2; ++i) {
        if (!pictures[i])
            continue;
        const PicturePlace& place = INTRO_PICTURES[i];
        SelectObject(memory, pictures[i]);
        BitBlt(dc, place.m_X, place.m_Y, place.m_Width, place.m_Height, memory, 0, 0, SRCCOPY);
    }
    SelectObject(memory, original);
    DeleteDC(memory);
    for (HBITMAP picture : pictures) {
        if (picture)
            DeleteObject(picture);
    }
}

INT_PTR OnPaint(HWND dialog)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    if (dc)
        PaintIntroPictures(dc);
    EndPaint(dialog, &paint);
    StartupTick("start-up screen painted");
    return FALSE;
}

INT_PTR OnPrintClient(HDC dc)
{
    PaintIntroPictures(dc);
    return TRUE;
}

// The pictures, on the screen and when the dialog is printed into a picture of its own.
INT_PTR OnPictureMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_PAINT:       return OnPaint(dialog);
    case WM_PRINTCLIENT: return OnPrintClient(reinterpret_cast<HDC>(wParam));
    default:             return FALSE;
    }
}

// Each of the four choices ends the screen with its identifier; Esc gives Quit's.
constexpr DialogCommandHandler OnCommand = EndWithButton<IDC_START_CREATE, IDC_START_OPEN, IDC_START_RECENT, IDCANCEL>;

} // namespace

INT_PTR CALLBACK IntroDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("IntroDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand, OnPictureMessage>, dialog,
                            message, wParam, lParam);
}

int RunIntroScreen(HWND owner)
{
    return RunModalDialog(owner, DLG_INTRO, IntroDlgProc, 0);
}
