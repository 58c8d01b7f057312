// Feeds arbitrary bytes to the QIF reader, then matches and applies what it read.
#include "FuzzStatementSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStatement(data, size, STATEMENT_QIF);
    return 0;
}
