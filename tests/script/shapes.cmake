# The shape programs: translation of edtvary.cfg, the interpreter, the shipped shapes,
# random programs, and the chooser with its dialog in a started editor.
add_library(shape_fixture STATIC shape_fixture.cpp)
target_link_libraries(shape_fixture PUBLIC vk_script config_fixtures GTest::gtest)
vk_add_test(script_shape_translate_test shape_translate_test.cpp LIBS shape_fixture)
vk_add_test(script_shape_interpreter_test shape_interpreter_test.cpp shape_blocks_test.cpp LIBS shape_fixture)
vk_add_test(script_shape_shipped_test shape_shipped_test.cpp LIBS shape_fixture)
vk_add_test(script_shape_fuzz_test shape_fuzz_test.cpp LIBS shape_fixture)
vk_add_test(script_shape_chooser_test shape_chooser_test.cpp ${CMAKE_SOURCE_DIR}/tests/shell/editor_fixture.cpp LIBS vk_shell config_fixtures)
