# sorvanto-pronounce, run as the voice generator runs it.
if(NOT DEFINED SORVANTO_PYTHON3)
  set(SORVANTO_PYTHON3 /usr/bin/python3)
endif()
add_test(NAME pronounce_program
         COMMAND ${SORVANTO_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/test_pronounce_program.py $<TARGET_FILE:sorvanto-pronounce>)
set_tests_properties(pronounce_program PROPERTIES LABELS "tools;korean")
