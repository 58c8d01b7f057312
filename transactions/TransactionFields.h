// The fields of a transaction in the order the register shows them, as the register's
// columns and the find engine's walk both count them.
#pragma once

enum FieldId {
    RECONCILE_FLD = 0,
    DATE_FLD = 1,
    NUM_FLD = 2,
    DESCRIPTION_FLD = 3,
    PAYMENT_FLD = 4,
    DEPOSIT_FLD = 5,
    BALANCE_FLD = 6,
};
