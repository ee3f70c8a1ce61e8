# Tests of the sprite and particle panels in a started editor.
vk_add_test(panels_sprite_particle_test sprite_panel_test.cpp particle_panel_test.cpp
            ${CMAKE_SOURCE_DIR}/tests/shell/editor_fixture.cpp LIBS vk_shell config_fixtures)
