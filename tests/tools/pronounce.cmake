# sorvanto-pronounce, run as the voice generator runs it.
sorvanto_add_test(NAME pronounce_program LABEL tools
                  COMMAND ${SORVANTO_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/test_pronounce_program.py $<TARGET_FILE:sorvanto-pronounce>)
