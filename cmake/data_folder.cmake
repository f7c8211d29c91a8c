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

# The fonts that PDF and XPS documents embed, under the names that the writers ask for.
function(qavlexo_copy_font installed_name package name)
  find_file(QAVLEXO_FONT_${name} ${installed_name} PATHS /usr/share/fonts /usr/local/share/fonts
            PATH_SUFFIXES truetype/${package} opentype/${package} NO_DEFAULT_PATH REQUIRED
            DOC "The font from fonts-${package} that becomes ${name}.ttf")
  qavlexo_copy_data(${QAVLEXO_FONT_${name}} ${name}.ttf)
endfunction()

qavlexo_copy_font(PTS55F.ttf paratype PTS55F)
qavlexo_copy_font(gbsn00lp.ttf arphic-gbsn00lp simsun)
qavlexo_copy_font(bsmi00lp.ttf arphic-bsmi00lp mingliu)
qavlexo_copy_font(ipam.ttf ipafont-mincho msmincho)
qavlexo_copy_font(UnBatang.ttf unfonts-core batang)
