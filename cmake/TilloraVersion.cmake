# The program's version, read from resources/Version.h, the one place it is kept:
# TILLORA_VERSION (major.minor.patch.build) and TILLORA_VERSION_TEXT (major.minor, as the
# About box and the release file names show it).
set(version_header ${CMAKE_CURRENT_LIST_DIR}/../resources/Version.h)
file(STRINGS ${version_header} version_lines
     REGEX "^#define TILLORA_VERSION_(MAJOR|MINOR|PATCH|BUILD) [0-9]+$")
foreach(part MAJOR MINOR PATCH BUILD)
  set(TILLORA_VERSION_${part} "")
  foreach(line IN LISTS version_lines)
    if(line MATCHES "^#define TILLORA_VERSION_${part} ([0-9]+)$")
      set(TILLORA_VERSION_${part} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(TILLORA_VERSION_${part} STREQUAL "")
    message(FATAL_ERROR "${version_header} has no TILLORA_VERSION_${part}")
  endif()
endforeach()
set(TILLORA_VERSION
    "${TILLORA_VERSION_MAJOR}.${TILLORA_VERSION_MINOR}.${TILLORA_VERSION_PATCH}.${TILLORA_VERSION_BUILD}")
set(TILLORA_VERSION_TEXT "${TILLORA_VERSION_MAJOR}.${TILLORA_VERSION_MINOR}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${version_header})
