// How the register's 135 cells are numbered: 19 rows of 7 fields, then the opening- and
// ending-balance cells. Free of Win32 so the numbering can be tested natively.
#pragma once

#include "resources/ResourceIds.h"
#include "transactions/TransactionFields.h"

constexpr int REGISTER_ROWS = 19;
constexpr int REGISTER_FIELDS = 7;
constexpr int GRID_CELL_COUNT = REGISTER_ROWS * REGISTER_FIELDS;   // 133
constexpr int OPENING_BALANCE_CELL = 133;
constexpr int ENDING_BALANCE_CELL = 134;
constexpr int CELL_COUNT = 135;

constexpr int CellIndexOf(int row, int field)
{
    return REGISTER_FIELDS * row + field;
}

constexpr int CellControlId(int cellIndex)
{
    return IDC_FIRST_CELL + cellIndex;
}

static_assert(CellControlId(OPENING_BALANCE_CELL) == IDC_OPENING_BALANCE, "opening balance cell");
static_assert(CellControlId(ENDING_BALANCE_CELL) == IDC_ENDING_BALANCE, "ending balance cell");
