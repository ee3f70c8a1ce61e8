# Tests of the texture and sound screens in a started editor.
vk_add_test(screens_texture_screens_test texture_screen_test.cpp ${CMAKE_SOURCE_DIR}/tests/shell/editor_fixture.cpp
            LIBS vk_shell config_fixtures)
