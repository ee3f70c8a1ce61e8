# Benchmarks of the 3D view renderer.
vk_add_bench(view_render_bench ${CMAKE_CURRENT_SOURCE_DIR}/view_render.cpp LIBS vk_view)
