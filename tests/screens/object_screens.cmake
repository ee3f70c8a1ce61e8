# The object, definition record, skeleton and animation screens, driven through the
# event step of a started editor.
vk_add_test(screens_object_screens_test object_screen_test.cpp definition_screen_test.cpp
            skeleton_controls_test.cpp screens_fixture.cpp ${CMAKE_SOURCE_DIR}/tests/shell/editor_fixture.cpp
            LIBS vk_shell config_fixtures)
