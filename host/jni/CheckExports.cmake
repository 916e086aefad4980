# Fails unless the dynamic symbols LIBRARY defines are exactly the globals of the version
# script EXPECTED. NM lists them (default: nm).
if(NOT NM)
  find_program(NM nm REQUIRED)
endif()
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(found "")
foreach(line ${lines})
  # "address type name": the version node's own name (type A) is no symbol.
  if(line MATCHES "^[0-9a-f]+ ([A-Za-z]) ([^ @]+)" AND NOT CMAKE_MATCH_1 STREQUAL "A")
    list(APPEND found ${CMAKE_MATCH_2})
  endif()
endforeach()
list(SORT found)

file(READ ${EXPECTED} script)
string(REGEX MATCH "global:([^}]*)local:" globals "${script}")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" wanted "${CMAKE_MATCH_1}")
list(SORT wanted)

if(NOT found STREQUAL wanted)
  message(FATAL_ERROR "${LIBRARY} exports\n  ${found}\nbut should export\n  ${wanted}")
endif()
message(STATUS "exports: ${found}")
