# Importing freedoom's maps, welding and saving the imported space.
vk_add_bench(import_maps_bench ${CMAKE_CURRENT_SOURCE_DIR}/import_maps.cpp LIBS vk_import)
