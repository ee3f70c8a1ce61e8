# Lays the shipped data files beside the program. A file that already exists there is
# kept as it is, so a configuration the user has edited is never overwritten.
file(GLOB_RECURSE entries RELATIVE ${SRC} LIST_DIRECTORIES true ${SRC}/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${SRC}/${entry})
    file(MAKE_DIRECTORY ${DST}/${entry})
  elseif(NOT EXISTS ${DST}/${entry})
    get_filename_component(dir ${DST}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SRC}/${entry} ${DST}/${entry})
  endif()
endforeach()
