/*
 * Hands the shared background brush to colour messages as a procedure result.
 */
#include "ui/DialogProcedure.h"

#include "ui/UiContext.h"

INT_PTR DialogColourResult()
{
    return reinterpret_cast<INT_PTR>(DialogBackgroundBrush);
}
