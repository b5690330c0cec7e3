# Install rules: the shared library (with its soname links), the static library, the public
# headers, a CMake package (find_package(vanta) -> vanta::vanta, vanta::vanta_static), a
# pkg-config file (vanta.pc) and, when it is part of the build, the quillet demo and its media.
# Every installed file is relocatable: the package and vanta.pc find the prefix from where they
# are, and no installed binary keeps a build-tree RPATH.

include(CMakePackageConfigHelpers)

set(VANTA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vanta)

install(TARGETS vanta vanta_static
  EXPORT vantaTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vanta
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")

install(EXPORT vantaTargets NAMESPACE vanta:: DESTINATION ${VANTA_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/vantaConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vantaConfig.cmake
  INSTALL_DESTINATION ${VANTA_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vantaConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vantaConfig.cmake ${PROJECT_BINARY_DIR}/vantaConfigVersion.cmake
  DESTINATION ${VANTA_CMAKE_DIR})

# vanta.pc names its prefix relative to its own folder, so it stays right under any
# `cmake --install --prefix` and after the tree is moved.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(VANTA_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH prefix_from_pc_dir "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" prefix_from_pc_dir "${prefix_from_pc_dir}")
  set(VANTA_PC_PREFIX "\${pcfiledir}/${prefix_from_pc_dir}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(VANTA_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(VANTA_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/vanta.pc.in ${PROJECT_BINARY_DIR}/vanta.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vanta.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(TARGET quillet)
  # The demo finds the shared library next to it in the prefix, wherever the prefix is.
  get_target_property(quillet_links quillet LINK_LIBRARIES)
  if("vanta" IN_LIST quillet_links OR "vanta::vanta" IN_LIST quillet_links)
    file(RELATIVE_PATH lib_from_bin "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(quillet PROPERTIES INSTALL_RPATH "\$ORIGIN/${lib_from_bin}")
  endif()
  install(TARGETS quillet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(EXISTS ${PROJECT_SOURCE_DIR}/app/media)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/app/media/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vanta/media)
  endif()
endif()
