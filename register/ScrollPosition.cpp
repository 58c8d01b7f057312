/*
 * From 18 transactions on, top 5 and focus 3 give 8.
 */
#include "register/ScrollPosition.h"

int ScrollPositionFor(int visibleCount, int topRowIndex, int focusRow)
{
    return visibleCount < 18 ? focusRow : topRowIndex + focusRow;
}
