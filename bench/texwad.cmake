# Benchmarks of the texwad tool.
vk_add_bench(texwad_pack_bench ${CMAKE_CURRENT_SOURCE_DIR}/texwad_pack.cpp LIBS texwad_lib)
