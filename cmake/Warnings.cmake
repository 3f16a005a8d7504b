function(quillmoor_set_warnings target)
  target_compile_options(${target} INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(QUILLMOOR_WERROR)
    target_compile_options(${target} INTERFACE -Werror)
  endif()
endfunction()

# Adds a GoogleTest executable built from every .cpp in the calling folder
# and registers it with CTest.
function(quillmoor_add_gtest name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main quillmoor_options)
  add_test(NAME ${name} COMMAND ${name})
  # A hang is a failure, not a stuck CI run.
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()
