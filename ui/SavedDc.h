// Puts a device context's selected objects and text settings back as they were when it
// goes out of scope, for a painter that leaves the DC as it found it.
#pragma once

#include <windows.h>

class SavedDc {
public:
    explicit SavedDc(HDC dc) : m_Dc(dc), m_Saved(SaveDC(dc)) {}
    ~SavedDc()
    {
        if (m_Saved)
            RestoreDC(m_Dc, m_Saved);
    }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC m_Dc;
    int m_Saved;
};
