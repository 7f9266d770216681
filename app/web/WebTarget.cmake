# The lampfall target of the web build: lampfall.js and lampfall.wasm, the fonts in lampfall.data,
# and web/index.html beside them in site/, the folder a web server serves as it is.
set(site_dir ${PROJECT_BINARY_DIR}/site)
set_target_properties(lampfall PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site_dir})
target_sources(lampfall PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/web/BrowserLoop.cpp)
target_link_libraries(lampfall PRIVATE lampfall_web)

# The renderer opens the fonts at their Debian paths; the page carries the two at the same paths,
# cut down to the characters the game shows (web/glyphs.txt): a twentieth of their size.
find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is missing (Debian package fonttools; scripts/install-web-deps)")
endif()
set(font_dir /usr/share/fonts/truetype/dejavu)
set(glyphs ${PROJECT_SOURCE_DIR}/web/glyphs.txt)
set(web_fonts)
foreach(name DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(font ${font_dir}/${name})
  set(subset ${PROJECT_BINARY_DIR}/fonts/${name})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (Debian package fonts-dejavu-core)")
  endif()
  # Hinting and kerning stay: the text is drawn as on the desktop.
  add_custom_command(OUTPUT ${subset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
    COMMAND ${PYFTSUBSET} ${font} --unicodes-file=${glyphs} --drop-tables+=FFTM --output-file=${subset}
    DEPENDS ${font} ${glyphs}
    COMMENT "Subsetting ${name}")
  list(APPEND web_fonts ${subset})
  target_link_options(lampfall PRIVATE "SHELL:--preload-file ${subset}@${font}")
endforeach()
add_custom_target(lampfall_web_fonts DEPENDS ${web_fonts})
add_dependencies(lampfall lampfall_web_fonts)
set_property(TARGET lampfall APPEND PROPERTY LINK_DEPENDS ${web_fonts})

# SDL's own sound code calls these from its JavaScript. The list goes through a file: its dollar
# signs would not survive the build tool's and the shell's quoting.
set(library_funcs ${PROJECT_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(lampfall PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
  # The page reads the game's state (lampfall_state) as text.
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString)

add_custom_command(TARGET lampfall POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html ${site_dir}/index.html
  COMMENT "Copying the page")
