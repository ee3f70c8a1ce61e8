# The polygon panel of the polygon mode, worked through the event loop of a started editor.
vk_add_test(panels_polygon_panel_test
  polygon_panel_test.cpp polygon_insert_test.cpp polygon_dialogs_test.cpp polygon_import_test.cpp
  polygon_round_trip_test.cpp polygon_panel_fixture.cpp ${CMAKE_SOURCE_DIR}/tests/shell/editor_fixture.cpp
  LIBS vk_shell config_fixtures import_fixtures)
