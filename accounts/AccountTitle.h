// The main window's title while an account is open and while none is, free of Win32 so it
// can be tested natively.
#pragma once

#include <cstddef>
#include <string>

// "Tillora", or with an account "Tillora - [name]", where at most nameCapacity characters
// of the name are read (it need not be terminated within them).
std::string MainTitleText(const char* accountName, size_t nameCapacity, bool withAccount);
