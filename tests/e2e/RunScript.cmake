# Plays one headless script against the real game and compares what it printed with the
# expected transcript beside it. Called by CTest with PROGRAM, SCRIPT, EXPECTED and DATA set.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PROGRAM} --headless --data-dir ${DATA} --script ${SCRIPT}
                OUTPUT_VARIABLE printed ERROR_VARIABLE logged RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the script failed (exit ${status}):\n${printed}\n${logged}")
endif()
if(NOT printed STREQUAL expected)
  file(WRITE ${DATA}.printed "${printed}")
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}; it is in ${DATA}.printed:\n${printed}")
endif()
