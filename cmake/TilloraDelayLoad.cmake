# tillora_delay_import_library(VARIABLE NAME)
# Makes a delay-import library for NAME.dll from cmake/delayload/NAME.def and sets VARIABLE
# to its path. A program linked with it loads the DLL the first time it calls one of its
# functions, not when it starts: comdlg32 (with the print spooler it brings), bcrypt and
# winmm are only needed by a few commands, and every DLL loaded at start costs Wine time at
# every start. A function of the DLL that the .def file does not list fails to link, so a
# new one is added there.
find_program(TILLORA_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)

function(tillora_delay_import_library variable name)
  set(def ${CMAKE_SOURCE_DIR}/cmake/delayload/${name}.def)
  set(library ${CMAKE_BINARY_DIR}/delayload/lib${name}-delay.a)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delayload)
  execute_process(
    COMMAND ${TILLORA_DLLTOOL} --input-def ${def} --dllname ${name}.dll --output-delaylib ${library}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dlltool could not make ${library} from ${def}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
  set(${variable} ${library} PARENT_SCOPE)
endfunction()
