// Every path the program keeps in a fixed buffer (the account paths, the options file's
// path, the most recent account of the options record) has room for this many bytes with
// its terminator. The file layer itself opens only paths of FILE_PATH_MAX_LENGTH.
#pragma once

#include <cstddef>

constexpr size_t PATH_BUFFER_SIZE = 772;
