/*
 * Holds the fixed paths in global buffers, which start out empty, and joins two texts into such a
 * buffer.
 */
#include "storage/AccountPaths.h"

#include <cstring>

const char* const AccountFileNames[ACCOUNT_FILE_COUNT] = {"", "CHECK1.TLR", "SAMPLE.TLR"};
char AccountFilePaths[ACCOUNT_FILE_COUNT][PATH_BUFFER_SIZE] = {};
char OptionsFilePath[PATH_BUFFER_SIZE] = {};

bool MakePathText(char* destination, size_t size, const char* first, const char* second)
{
    memset(destination, 0, size);
    size_t firstLength = strlen(first);
    size_t secondLength = strlen(second);
    // Equality fails too, as the terminator needs a byte: 17 characters need a size of 18.
    if (firstLength + secondLength >= size)
        return false;
    memcpy(destination, first, firstLength);
    memcpy(destination + firstLength, second, secondLength);
    return true;
}
