# Fills the folder that a host passes to initialisation.
add_custom_target(qavlexo_data ALL)
file(MAKE_DIRECTORY ${QAVLEXO_DATA_DIR})

function(qavlexo_copy_data source name)
  configure_file(${source} ${QAVLEXO_DATA_DIR}/${name} COPYONLY)
endfunction()

file(GLOB trained_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.dat)
foreach(file IN LISTS trained_files)
  cmake_path(GET file FILENAME name)
  qavlexo_copy_data(${file} ${name})
endforeach()

# Stand-ins until the word lists are built.
file(STRINGS src/base/language_files.h rows REGEX "knowledge_")
string(REGEX MATCHALL "knowledge_[A-Za-z_]+.dat" names "${rows}")
foreach(name IN LISTS names)
  if(NOT EXISTS ${QAVLEXO_DATA_DIR}/${name})
    execute_process(COMMAND printf "\\4\\0\\0\\0" OUTPUT_FILE ${QAVLEXO_DATA_DIR}/${name})
  endif()
endforeach()
