# Plays one headless script against the real game and compares what it printed with the
# expected transcript beside it. Called by CTest with PROGRAM, SCRIPT, EXPECTED and DATA set.
#
# A script starts in the Dungeon with the wizard's opening scene already played unless its first
# line gives the game's own command line: "# draskmere" alone opens the first scene as a player's
# start does, "# draskmere --scene X" X.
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
if(NOT printed STREQUAL expected)
  file(WRITE ${DATA}.printed "${printed}")
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}; it is in ${DATA}.printed:\n${printed}")
endif()
