# The interface and writing font "Inter Lesewerft": Debian's Inter (fonts-inter)
# without its contextual alternates, which join "->", "-->", "<-", "=>" and
# the like into arrow glyphs. Derived at build time into
# Ressourcen/inter-lesewerft beside the programs; never kept in the repository.
# Included from app/CMakeLists.txt.
set(LESEWERFT_INTER_ORDNER "/usr/share/fonts/opentype/inter" CACHE PATH "Folder of Inter's OpenType files")
set(_inter_familie "Inter Lesewerft")
set(_inter_ziel "${LESEWERFT_RESSOURCEN_ORDNER}/inter-lesewerft")
set(_inter_werkzeug "${CMAKE_SOURCE_DIR}/tools/schriftableitung.py")

file(GLOB _inter_quellen "${LESEWERFT_INTER_ORDNER}/Inter-*.otf")
if(NOT _inter_quellen)
  message(FATAL_ERROR "Inter is missing in ${LESEWERFT_INTER_ORDNER}: run tools/install-deps")
endif()

# fontTools comes from Debian's python3-fonttools; the Python found for the
# other generators may be another one.
set(_inter_python "")
foreach(_p "${Python3_EXECUTABLE}" /usr/bin/python3)
  execute_process(COMMAND "${_p}" -c "import fontTools" RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
  if(_r EQUAL 0)
    set(_inter_python "${_p}")
    break()
  endif()
endforeach()
if(NOT _inter_python)
  message(FATAL_ERROR "fontTools is missing: run tools/install-deps")
endif()

# One command per face, so that the faces are derived side by side.
set(_inter_abgeleitet)
foreach(_quelle ${_inter_quellen})
  get_filename_component(_name "${_quelle}" NAME)
  string(REGEX REPLACE "^Inter-" "InterLesewerft-" _name "${_name}")
  add_custom_command(
    OUTPUT "${_inter_ziel}/${_name}"
    COMMAND "${_inter_python}" "${_inter_werkzeug}" --von Inter --familie "${_inter_familie}"
            --ohne calt --ziel "${_inter_ziel}" "${_quelle}"
    DEPENDS "${_quelle}" "${_inter_werkzeug}"
    COMMENT "Deriving ${_name} without contextual arrows"
    VERBATIM)
  list(APPEND _inter_abgeleitet "${_inter_ziel}/${_name}")
endforeach()
# A second copy whose digits all have one width by default (its `tnum`
# substitutions folded into the character map), for numbers that change in
# place.
set(_ziffern_familie "Inter Lesewerft Ziffern")
set(_ziffern_ziel "${LESEWERFT_RESSOURCEN_ORDNER}/inter-lesewerft-ziffern")
foreach(_quelle ${_inter_quellen})
  get_filename_component(_name "${_quelle}" NAME)
  string(REGEX REPLACE "^Inter-" "InterLesewerftZiffern-" _name "${_name}")
  add_custom_command(
    OUTPUT "${_ziffern_ziel}/${_name}"
    COMMAND "${_inter_python}" "${_inter_werkzeug}" --von Inter --familie "${_ziffern_familie}"
            --ohne calt --standard tnum --ziel "${_ziffern_ziel}" "${_quelle}"
    DEPENDS "${_quelle}" "${_inter_werkzeug}"
    COMMENT "Deriving ${_name} with digits of equal width"
    VERBATIM)
  list(APPEND _inter_abgeleitet "${_ziffern_ziel}/${_name}")
endforeach()
add_custom_target(inter_lesewerft ALL DEPENDS ${_inter_abgeleitet})
add_dependencies(LesewerftOberflaeche inter_lesewerft)
target_compile_definitions(LesewerftOberflaeche PRIVATE
  LESEWERFT_INTER_FAMILIE="${_inter_familie}"
  LESEWERFT_INTER_ORDNER="inter-lesewerft"
  LESEWERFT_ZIFFERN_FAMILIE="${_ziffern_familie}"
  LESEWERFT_ZIFFERN_ORDNER="inter-lesewerft-ziffern")

set(_inter_probe "${LESEWERFT_INTER_ORDNER}/Inter-Regular.otf")
if(NOT EXISTS "${_inter_probe}")
  list(GET _inter_quellen 0 _inter_probe)
endif()
add_test(NAME schriftableitung
  COMMAND "${_inter_python}" "${CMAKE_SOURCE_DIR}/tools/tests/test_schriftableitung.py" "${_inter_probe}")
