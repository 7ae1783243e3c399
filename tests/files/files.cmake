# Tests of the program's file access (src/files): names kept byte for byte, recordings read through
# QFile, on each system through its own calls.

if(WIN32)
  # Windows' own calls, in a Windows build: Chinese folder names, devices under a recording's name.
  add_executable(system_files_win32_test ${CMAKE_CURRENT_LIST_DIR}/SystemFilesWin32Test.cpp)
  target_link_libraries(system_files_win32_test PRIVATE sorvanto_files GTest::gtest sorvanto_warnings)
  sorvanto_add_test(NAME system_files_win32 LABEL windows COMMAND system_files_win32_test)
else()
  add_executable(recording_file_test ${CMAKE_CURRENT_LIST_DIR}/RecordingFileTest.cpp)
  target_link_libraries(recording_file_test PRIVATE sorvanto_test_support GTest::gtest_main sorvanto_warnings)
  sorvanto_add_test(NAME recording_file LABEL files COMMAND recording_file_test)
endif()
