# UI benchmarks: the undo history's cost per action and the memory its steps take.
vk_add_bench(ui_undo ${CMAKE_CURRENT_SOURCE_DIR}/ui_undo.cpp LIBS vk_ui vk_content vk_session vk_config)
