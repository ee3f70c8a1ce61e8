# Benchmarks of the 3D view renderer.
vk_add_bench(view_render_bench ${CMAKE_CURRENT_SOURCE_DIR}/view_render.cpp LIBS vk_view)
# Picking and dragging with a full polygon list.
vk_add_bench(view_pick_bench ${CMAKE_CURRENT_SOURCE_DIR}/view_pick.cpp LIBS vk_view)
