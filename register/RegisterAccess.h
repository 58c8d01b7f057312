// What code outside the register needs to know about the register grid.
#pragma once

struct TransactionNode;

// The transaction shown in the register's focused row, or null when that row shows none.
TransactionNode* FocusedRowNode();
