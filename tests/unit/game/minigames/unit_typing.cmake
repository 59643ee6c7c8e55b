larkspur_unit_test(unit_typing
  SOURCES typing_bench_test.cpp blood_typing_test.cpp
  LIBS larkspur_game)
