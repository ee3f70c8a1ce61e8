# The camera screen and the floor plan sketch dialog, driven through the started editor.
vk_add_test(screens_camera_sketch_test
  ${CMAKE_CURRENT_LIST_DIR}/camera_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sketch_dialog_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/editor_fixture.cpp
  LIBS vk_shell config_fixtures)
