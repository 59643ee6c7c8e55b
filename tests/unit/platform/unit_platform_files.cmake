larkspur_unit_test(unit_platform_files
  SOURCES file_io_test.cpp user_dirs_test.cpp instance_lock_test.cpp settings_file_test.cpp
          stop_signals_test.cpp
  LIBS larkspur_platform)
