#include "register/RegisterAccess.h"

// The program has no register grid yet, so no row shows a transaction.
TransactionNode* FocusedRowNode()
{
    return nullptr;
}
