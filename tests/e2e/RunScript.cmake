# Plays one headless script against the real game and compares what it printed with the
# expected transcript beside it. Called by CTest with PROGRAM, SCRIPT, EXPECTED and DATA set.
#
# A script starts in the Dungeon with the wizard's opening scene already played unless its first
# line gives the game's own command line: "# draskmere" alone opens the first scene as a player's
# start does, "# draskmere --scene X" X.
#
# The run fails on any warning or error the game logs that the script does not expect: a comment
# line "# expect-log TEXT" expects every logged warning or error whose line contains TEXT.
file(REMOVE_RECURSE ${DATA})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(options --scene Dungeon --skip-opening)
if(first_line MATCHES "^# draskmere( (.*))?$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_2}")
endif()
execute_process(COMMAND ${PROGRAM} --headless --data-dir ${DATA} ${options} --script ${SCRIPT}
                OUTPUT_VARIABLE printed ERROR_VARIABLE logged RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the script failed (exit ${status}):\n${printed}\n${logged}")
endif()
# What the game logged that the script did not expect. Semicolons and brackets would split or
# join CMake's list items, so they stand for themselves as words while the lines are compared.
function(escape_list_characters variable)
  string(REPLACE ";" "<semicolon>" text "${${variable}}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
file(STRINGS ${SCRIPT} expected_logs REGEX "^# expect-log ")
list(TRANSFORM expected_logs REPLACE "^# expect-log " "")
set(logged_lines "${logged}")
escape_list_characters(logged_lines)
string(REPLACE "\n" ";" logged_lines "${logged_lines}")
set(unexpected "")
foreach(line IN LISTS logged_lines)
  if(NOT line MATCHES "^<open>(warning|error)<close> ")
    continue()
  endif()
  set(declared FALSE)
  foreach(text IN LISTS expected_logs)
    escape_list_characters(text)
    string(FIND "${line}" "${text}" at)
    if(at GREATER -1)
      set(declared TRUE)
      break()
    endif()
  endforeach()
  if(NOT declared)
    string(APPEND unexpected "  ${line}\n")
  endif()
endforeach()
if(unexpected)
  string(REPLACE "<semicolon>" ";" unexpected "${unexpected}")
  string(REPLACE "<open>" "[" unexpected "${unexpected}")
  string(REPLACE "<close>" "]" unexpected "${unexpected}")
  message(FATAL_ERROR "the game logged what the script does not expect (add \"# expect-log TEXT\" "
                      "lines for what it should log):\n${unexpected}")
endif()
if(NOT printed STREQUAL expected)
  file(WRITE ${DATA}.printed "${printed}")
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}; it is in ${DATA}.printed:\n${printed}")
endif()
