# Registers the test binary's cases with CTest a few at a time: one process
# runs up to CHUNK cases of one suite, in their own order, so the suite pays
# for a process start once per chunk instead of once per case. A failing
# case still prints its own name, file and line in the chunk's output.
#
# Script mode: cmake -DTEST_BINARY=... -DCTEST_FILE=... -DWORKING_DIRECTORY=...
#   -DCHUNK=n -DTIMEOUT=s -DHEAVY=regex -P group_tests.cmake
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed: ${status}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
set(suite "")
set(cases "")
set(count 0)

# Writes the pending chunk of `suite` as one CTest test.
macro(flush_chunk)
  if(cases)
    math(EXPR chunk_index "${chunk_index} + 1")
    list(JOIN cases ":" filter)
    set(name "${suite}")
    if(chunk_index GREATER 1 OR more_follow)
      set(name "${suite} #${chunk_index}")
    endif()
    list(LENGTH cases n)
    set(cost ${n})
    if(HEAVY AND suite MATCHES "${HEAVY}")
      math(EXPR cost "${n} * 100")
    endif()
    string(APPEND script
      "add_test([==[${name}]==] [==[${TEST_BINARY}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
      " TIMEOUT ${TIMEOUT} COST ${cost})\n")
    set(cases "")
  endif()
endmacro()

# The listing: "Suite." lines, then "  Case" lines (parameterised ones carry
# a "  # GetParam() = ..." comment after the name).
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(current "${CMAKE_MATCH_1}")
    list(APPEND suites "${current}")
    set(cases_of_${current} "")
  elseif(line MATCHES "^  ([^ ]+)")
    list(APPEND cases_of_${current} "${current}.${CMAKE_MATCH_1}")
  endif()
endforeach()

foreach(suite IN LISTS suites)
  set(chunk_index 0)
  list(LENGTH cases_of_${suite} total)
  set(taken 0)
  foreach(case IN LISTS cases_of_${suite})
    list(APPEND cases "${case}")
    math(EXPR taken "${taken} + 1")
    list(LENGTH cases n)
    if(n EQUAL CHUNK)
      set(more_follow FALSE)
      if(taken LESS total)
        set(more_follow TRUE)
      endif()
      flush_chunk()
    endif()
  endforeach()
  set(more_follow FALSE)
  flush_chunk()
endforeach()

file(WRITE "${CTEST_FILE}" "${script}")
