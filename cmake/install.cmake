include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/qavlexo)
set(data_dir ${CMAKE_INSTALL_DATADIR}/qavlexo)

install(TARGETS qavlexo EXPORT qavlexo-targets)
# Beside the library, where it looks for it.
install(TARGETS qavlexo_pdf LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS qavlexo-ocr)
install(DIRECTORY include/ TYPE INCLUDE)
install(DIRECTORY ${QAVLEXO_DATA_DIR}/ DESTINATION ${data_dir} FILES_MATCHING PATTERN *.dat PATTERN *.ttf)

install(EXPORT qavlexo-targets NAMESPACE qavlexo:: DESTINATION ${package_dir})
configure_package_config_file(cmake/qavlexo-config.cmake.in qavlexo-config.cmake
                              INSTALL_DESTINATION ${package_dir} PATH_VARS data_dir)
write_basic_package_version_file(qavlexo-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qavlexo-config.cmake ${PROJECT_BINARY_DIR}/qavlexo-config-version.cmake
        DESTINATION ${package_dir})

# Written as it is installed, so that it gives the plain paths of the prefix that `cmake --install --prefix` chose
# without a new configuration.
install(CODE "
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(data_dir \"${data_dir}\")
  set(PROJECT_DESCRIPTION \"${PROJECT_DESCRIPTION}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/cmake/qavlexo.pc.in\" \"${PROJECT_BINARY_DIR}/qavlexo.pc\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/qavlexo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
