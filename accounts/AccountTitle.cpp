/*
 * Bounds the read with strnlen; "Savings" gives "Tillora - [Savings]", an empty name "Tillora -
 * []".
 */
#include "accounts/AccountTitle.h"

#include <cstring>

std::string MainTitleText(const char* accountName, size_t nameCapacity, bool withAccount)
{
    if (!withAccount)
        return "Tillora";
    std::string title = "Tillora - [";
    title.append(accountName, strnlen(accountName, nameCapacity));
    title += "]";
    return title;
}
