# The script code: the line assembler, the insertion, the listing, and the script editor
# of mode 7 with its paste feed and the script links of the records, in a started editor.
add_library(script_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/script_fixture.cpp)
target_link_libraries(script_fixtures PUBLIC vk_config config_fixtures)
vk_add_test(script_code_test
  ${CMAKE_CURRENT_LIST_DIR}/script_assembler_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_insert_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_listing_test.cpp
  LIBS vk_script script_fixtures)
vk_add_test(script_editor_test
  ${CMAKE_CURRENT_LIST_DIR}/script_editor_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../shell/editor_fixture.cpp
  LIBS vk_shell script_fixtures config_fixtures)
