#include "ui/ListViewColumns.h"

#include "diag/Log.h"

#include <commctrl.h>

void AddListViewColumns(HWND list, const ListViewColumn* columns, int count, const char* owner)
{
    for (int i = 0; i < count; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = columns[i].m_Format;
        column.cx = columns[i].m_Width;
        column.pszText = const_cast<char*>(columns[i].m_Title);
        column.iSubItem = i;
        if (SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column)) < 0)
            LogPrintf("%s: LVM_INSERTCOLUMN %i failed", owner, i);
    }
}
