# A copy of the shipped world with the silver key of level 2 taken out (its chest removed): the
# playing bot must fail there, naming the level, the cell it stands on and the key it could not
# find. -DPLAYBOT=... -DGAME=... -DCONTENT=<the shipped content> -DWORK=<a scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}/content")
set(level "${WORK}/content/levels/level2.level")
file(READ "${level}" text)
set(chest "place 7,15 Chest {\"set\": {\"Chest.Loot\": \"Item2World\"}}\n")
string(FIND "${text}" "${chest}" at)
if(at LESS 0)
  message(FATAL_ERROR "level2.level no longer has the silver key's chest on 7,15: point this test at the key's new place")
endif()
string(REPLACE "${chest}" "" text "${text}")
file(WRITE "${level}" "${text}")

execute_process(COMMAND "${PLAYBOT}" 1 --game "${GAME}" --content "${WORK}/content"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
string(REGEX MATCH "stuck: level 2 cell [0-9]+,[0-9]+: goal [^\n]*" stuck "${out}")
if(NOT status EQUAL 1 OR NOT stuck MATCHES "silver key" OR stuck MATCHES "died")
  message(FATAL_ERROR "expected exit status 1 and a stuck line on level 2 naming the silver key; got status ${status}:\n${out}\n${err}")
endif()
message(STATUS "${stuck}")
