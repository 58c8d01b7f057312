// The columns of a report list view laid out from a table: title, width in pixels and
// alignment of each.
#pragma once

#include <windows.h>

struct ListViewColumn {
    const char* m_Title;
    int m_Width;
    int m_Format;       // LVCFMT_LEFT or LVCFMT_RIGHT
};

// Inserts the columns in order; a column that cannot be inserted is logged under `owner`.
void AddListViewColumns(HWND list, const ListViewColumn* columns, int count, const char* owner);
