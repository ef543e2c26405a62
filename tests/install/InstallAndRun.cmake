# Installs the build into a fresh prefix and plays a headless script with the installed game, which
# must find its content and assets there. Called by CTest with BUILD, PREFIX and SCRIPT set.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET ERROR_VARIABLE logged RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (exit ${status}):\n${logged}")
endif()
foreach(file bin/draskmere share/applications/draskmere.desktop share/icons/hicolor/scalable/apps/draskmere.svg
             share/draskmere/assets/atlas.json share/draskmere/assets/sounds/Button.wav
             share/draskmere/content/scenes/Dungeon.json)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${PREFIX}/share/applications/draskmere.desktop
                  OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the desktop entry is not valid:\n${complaints}")
  endif()
endif()

# The installed game, not one beside a build tree, and no folder named from outside.
set(ENV{DRASKMERE_ASSETS} "")
execute_process(COMMAND ${PREFIX}/bin/draskmere --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
string(FIND "${help}" "content:  ${PREFIX}/share/draskmere/content" content_at)
string(FIND "${help}" "assets:   ${PREFIX}/share/draskmere/assets" assets_at)
if(NOT status EQUAL 0 OR content_at EQUAL -1 OR assets_at EQUAL -1)
  message(FATAL_ERROR "the installed game does not look in its own share folder:\n${help}")
endif()
execute_process(COMMAND ${PREFIX}/bin/draskmere --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^draskmere [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version printed \"${version}\" (exit ${status})")
endif()

execute_process(COMMAND ${PREFIX}/bin/draskmere --headless --scene Dungeon --data-dir ${PREFIX}/data --script ${SCRIPT}
                OUTPUT_VARIABLE printed ERROR_VARIABLE logged RESULT_VARIABLE status)
# The walk logs no error and steps the hero; --help above showed the assets it uses.
if(NOT status EQUAL 0 OR logged MATCHES "error")
  message(FATAL_ERROR "the installed game's script failed (exit ${status}):\n${printed}\n${logged}")
endif()
foreach(expected "scene = Dungeon" "hero position = \\(0, 0, 52\\)")
  if(NOT printed MATCHES "${expected}")
    message(FATAL_ERROR "the installed game's transcript lacks \"${expected}\":\n${printed}")
  endif()
endforeach()
if(NOT EXISTS ${PREFIX}/data/bindings.json)
  message(FATAL_ERROR "the installed game wrote no bindings.json into its data folder")
endif()
