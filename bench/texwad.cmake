# Benchmarks of the texwad tool; the comparison with DeuTex runs the built program.
vk_add_bench(texwad_pack_bench ${CMAKE_CURRENT_SOURCE_DIR}/texwad_pack.cpp LIBS texwad_lib)
target_compile_definitions(texwad_pack_bench PRIVATE TEXWAD_EXE="$<TARGET_FILE:texwad>")
add_dependencies(texwad_pack_bench texwad)
