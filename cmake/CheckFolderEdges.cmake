# Fails when a source file includes a folder its own folder may not use.
# Run by the build (see the root CMakeLists.txt) with:
#   QM_SOURCE_DIR  the source tree
#   QM_FOLDERS     the folders checked, separated by ','
#   QM_EDGES_<f>   the folders <f> may include besides itself, separated by ','
#   QM_STAMP       touched when every include is allowed
string(REPLACE "," ";" folders "${QM_FOLDERS}")
set(errors "")
foreach(folder ${folders})
  string(REPLACE "," ";" allowed "${QM_EDGES_${folder}}")
  list(APPEND allowed ${folder})
  file(GLOB_RECURSE files "${QM_SOURCE_DIR}/${folder}/*.h" "${QM_SOURCE_DIR}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
    foreach(line ${lines})
      string(REGEX MATCH "\"([a-z_]+)/" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      list(FIND folders "${target}" known)
      list(FIND allowed "${target}" ok)
      if(known GREATER -1 AND ok EQUAL -1)
        file(RELATIVE_PATH rel "${QM_SOURCE_DIR}" "${f}")
        string(APPEND errors "\n  ${rel}: includes ${target}/, but ${folder} may use only: ${QM_EDGES_${folder}}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Include edges not stated in the root CMakeLists.txt:${errors}\n"
    "State the edge there (and link it) if it is meant.")
endif()
file(TOUCH "${QM_STAMP}")
