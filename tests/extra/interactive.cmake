# The interactive room of vantors-sim: its rules are unit-tested (the
# tests/unit/sim_*.cpp files need the simulator's library), and the program
# itself is driven through a pipe and through a pseudo-terminal.
target_link_libraries(vantors_unit_tests PRIVATE vantors_sim)

find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  foreach(suite pipe pty options idle)
    add_test(NAME interactive.${suite}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/interactive/session_test.py
                     $<TARGET_FILE:vantors-sim> ${suite})
    set_tests_properties(interactive.${suite} PROPERTIES TIMEOUT 60)
  endforeach()
  # What README.md shows: the owner's commands, the pipe example.
  add_test(NAME interactive.readme
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/interactive/session_test.py
                   $<TARGET_FILE:vantors-sim> readme ${PROJECT_SOURCE_DIR})
  set_tests_properties(interactive.readme PROPERTIES TIMEOUT 60)
  # scripts/run.sh over a copy of the tree with a broken header.
  find_program(GIT_PROGRAM git)
  if(GIT_PROGRAM AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    add_test(NAME interactive.build
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/interactive/session_test.py
                     $<TARGET_FILE:vantors-sim> build ${PROJECT_SOURCE_DIR})
    set_tests_properties(interactive.build PROPERTIES TIMEOUT 300)
  endif()
endif()
