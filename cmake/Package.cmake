# The release package, made in the Windows build:
#   cmake --build <windows build folder> --target package
# gives k805-<version>.zip beside the build, holding one folder "k805" with the two programs, the
# batch files for the host's external-transformation menu, the Japanese guide (HTML for reading,
# Markdown as its source, with its screenshots) and the Japanese read-me. Unpacked anywhere, the
# folder is ready to be picked in the host's dialog; k805.dat is not in it, so unpacking a newer
# package over an older folder keeps the user's tables.
if(NOT WIN32)
  return()
endif()

if(K805_TESTS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/package ${CMAKE_BINARY_DIR}/tests/package)
endif()

find_program(K805_CMARK_GFM cmark-gfm)
if(NOT K805_CMARK_GFM)
  add_custom_target(package
    COMMAND ${CMAKE_COMMAND} -E echo
            "cannot make the package: cmark-gfm, which turns docs/guide-ja.md into HTML, is not installed (on Debian: apt-get install cmark-gfm); configure again after installing it"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
  return()
endif()

set(k805_package_root ${CMAKE_BINARY_DIR}/package)
set(k805_package_folder ${k805_package_root}/k805)
set(k805_package_zip ${CMAKE_BINARY_DIR}/k805-${PROJECT_VERSION}.zip)
file(GLOB k805_package_batch_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/*.bat)
file(GLOB k805_package_images CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/images/*.png)
set(k805_package_texts ${CMAKE_SOURCE_DIR}/dist/readme-ja.txt ${CMAKE_SOURCE_DIR}/docs/guide-ja.md)

set(k805_copy_images)
if(k805_package_images)
  set(k805_copy_images
      COMMAND ${CMAKE_COMMAND} -E make_directory ${k805_package_folder}/images
      COMMAND ${CMAKE_COMMAND} -E copy ${k805_package_images} ${k805_package_folder}/images)
endif()
# Symbols only make the download bigger: users get no debugger.
set(k805_strip)
if(CMAKE_STRIP)
  set(k805_strip COMMAND ${CMAKE_COMMAND} -E chdir ${k805_package_folder}
                         ${CMAKE_STRIP} --strip-all k805.exe k805-batch.exe)
endif()

add_custom_command(
  OUTPUT ${k805_package_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${k805_package_folder} ${k805_package_zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${k805_package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:k805> $<TARGET_FILE:k805-batch> ${k805_package_folder}
  ${k805_strip}
  COMMAND ${CMAKE_COMMAND} -E copy ${k805_package_batch_files} ${k805_package_texts} ${k805_package_folder}
  ${k805_copy_images}
  COMMAND ${CMAKE_COMMAND} -DCMARK=${K805_CMARK_GFM} -DMARKDOWN=${CMAKE_SOURCE_DIR}/docs/guide-ja.md
          -DHTML=${k805_package_folder}/guide-ja.html -P ${CMAKE_SOURCE_DIR}/cmake/GuideHtml.cmake
  COMMAND ${CMAKE_COMMAND} -E chdir ${k805_package_root}
          ${CMAKE_COMMAND} -E tar cf ${k805_package_zip} --format=zip k805
  DEPENDS k805 k805-batch ${k805_package_batch_files} ${k805_package_texts} ${k805_package_images}
          ${CMAKE_SOURCE_DIR}/cmake/GuideHtml.cmake
  COMMENT "Packing k805-${PROJECT_VERSION}.zip"
  VERBATIM)
add_custom_target(package DEPENDS ${k805_package_zip})
