# Content benchmarks: baking the lightmap of a large space.
vk_add_bench(content_lightmap ${CMAKE_CURRENT_SOURCE_DIR}/content_lightmap.cpp
             LIBS vk_content vk_session vk_config)
