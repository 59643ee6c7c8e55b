# larkspur-tool's picture commands, run as a program; outputs are decoded with the game's decoder.
larkspur_unit_test(unit_tools_image SOURCES tool_image_test.cpp LIBS larkspur_platform larkspur_base)
target_compile_definitions(unit_tools_image PRIVATE LARKSPUR_TOOL="$<TARGET_FILE:larkspur-tool>")
add_dependencies(unit_tools_image larkspur-tool)
