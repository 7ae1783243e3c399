# Tests of the program's file access: names kept byte for byte, recordings read through QFile.

add_executable(recording_file_test ${CMAKE_CURRENT_LIST_DIR}/RecordingFileTest.cpp)
target_link_libraries(recording_file_test PRIVATE sorvanto_test_support GTest::gtest_main sorvanto_warnings)
sorvanto_add_test(NAME recording_file LABEL platform COMMAND recording_file_test)

# The implementation a Windows build uses, Qt alone, built and run here in place of the POSIX one.
set(_platform_dir ${PROJECT_SOURCE_DIR}/src/platform)
add_executable(system_files_qt_test ${CMAKE_CURRENT_LIST_DIR}/SystemFilesQtTest.cpp
               ${_platform_dir}/FileName.cpp ${_platform_dir}/RecordingFile.cpp ${_platform_dir}/SystemFilesQt.cpp)
target_include_directories(system_files_qt_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(system_files_qt_test PRIVATE sorvanto_core Qt6::Core GTest::gtest_main sorvanto_warnings)
sorvanto_add_test(NAME system_files_qt LABEL platform COMMAND system_files_qt_test)

# What the C library's allocator gives back; a sanitizer build replaces that allocator with its own.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_executable(freed_memory_test ${CMAKE_CURRENT_LIST_DIR}/FreedMemoryTest.cpp)
  target_link_libraries(freed_memory_test PRIVATE sorvanto_platform GTest::gtest_main sorvanto_warnings)
  sorvanto_add_test(NAME freed_memory LABEL platform COMMAND freed_memory_test)
endif()
