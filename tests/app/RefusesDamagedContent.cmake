# The game started headless refuses damaged content even in a scene it has not opened yet (the
# first scene is sound): a non-zero exit, and the mistake named with its file and line. Called by CTest with PROGRAM, CONTENT and EXPECTED set.
execute_process(COMMAND ${PROGRAM} --headless --content ${CONTENT} --scene Start
                OUTPUT_VARIABLE printed ERROR_VARIABLE logged RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "the game started on damaged content:\n${printed}\n${logged}")
endif()
string(FIND "${logged}" "${EXPECTED}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the refusal does not name \"${EXPECTED}\":\n${logged}")
endif()
