// The program's version, in the one place that the version resource, the About box, the
// build and the release file names take it from. Only #defines, one number per line, so
// that the resource compiler, CMake and the packaging script all read it.
#pragma once

#define TILLORA_VERSION_MAJOR 1
#define TILLORA_VERSION_MINOR 0
#define TILLORA_VERSION_PATCH 0
#define TILLORA_VERSION_BUILD 0

#define TILLORA_STRINGIZE_(x) #x
#define TILLORA_STRINGIZE(x)  TILLORA_STRINGIZE_(x)

// "1.0": what the user is shown, in the About box and the release file names.
#define TILLORA_VERSION_TEXT  TILLORA_STRINGIZE(TILLORA_VERSION_MAJOR) "." TILLORA_STRINGIZE(TILLORA_VERSION_MINOR)

// "1.0.0.0": the file and product version of the version resource.
#define TILLORA_FILE_VERSION_TEXT                                                                                      \
    TILLORA_STRINGIZE(TILLORA_VERSION_MAJOR)                                                                           \
    "." TILLORA_STRINGIZE(TILLORA_VERSION_MINOR) "." TILLORA_STRINGIZE(TILLORA_VERSION_PATCH) "." TILLORA_STRINGIZE(   \
        TILLORA_VERSION_BUILD)
