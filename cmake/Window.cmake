# The window backend: SDL2 for the window, input and sound; OpenGL ES 3 for drawing.
find_package(SDL2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_EXTRA REQUIRED IMPORTED_TARGET SDL2_ttf SDL2_mixer)
find_package(OpenGL REQUIRED COMPONENTS EGL)
find_library(GLESV2_LIBRARY GLESv2 REQUIRED)

file(GLOB_RECURSE window_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/backends/sdl/*.cpp)
if(NOT window_sources)
  set(window_sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
endif()
add_library(draskmere_window STATIC ${window_sources})
target_include_directories(draskmere_window PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(draskmere_window SYSTEM PRIVATE /usr/include/stb)
target_link_libraries(draskmere_window PUBLIC draskmere_engine PRIVATE draskmere_warnings
  SDL2::SDL2 PkgConfig::SDL2_EXTRA ${GLESV2_LIBRARY})
target_compile_definitions(draskmere_window PUBLIC DRASKMERE_HAS_WINDOW=1)
