# The typefaces the screens draw with, copied from Debian's font packages
# into the bundle at build time (fonts-noto-core, fonts-dejavu-core,
# fonts-material-design-icons-iconfont).
set(pellax_font_files
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set(pellax_fonts_dir ${PELLAX_RESOURCES}/fonts)
set(pellax_fonts_out)
foreach(font ${pellax_font_files})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} is missing; run scripts/setup")
  endif()
  get_filename_component(font_name ${font} NAME)
  add_custom_command(
    OUTPUT ${pellax_fonts_dir}/${font_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pellax_fonts_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${pellax_fonts_dir}/${font_name}
    DEPENDS ${font}
    VERBATIM)
  list(APPEND pellax_fonts_out ${pellax_fonts_dir}/${font_name})
endforeach()
add_custom_target(pellax_fonts ALL DEPENDS ${pellax_fonts_out})
# Everything that links the widgets draws with them.
add_dependencies(pellax_platform_gui pellax_fonts)
