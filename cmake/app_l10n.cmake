# Text catalog: assets/l10n/texts.tsv is turned into C++ at build time (the catalog interface,
# one variant per language and the key table), so no text file is read at run time.
add_executable(app_localizations_generator "${CMAKE_SOURCE_DIR}/tools/l10n_generator/app_localizations_generator.cpp")
target_link_libraries(app_localizations_generator PRIVATE Qt6::Core)
set_target_properties(app_localizations_generator PROPERTIES AUTOMOC OFF)
# A build tool, not shipped code: built without the sanitizers so the library's compiles, which all
# wait for its output, start sooner.
target_compile_options(app_localizations_generator PRIVATE -fno-sanitize=all)
target_link_options(app_localizations_generator PRIVATE -fno-sanitize=all)

set(VTX_L10N_DATA "${CMAKE_SOURCE_DIR}/assets/l10n/texts.tsv")
set(VTX_L10N_OUT "${CMAKE_BINARY_DIR}/generated/l10n")
set(VTX_L10N_LANGUAGES af ar de en es fr pt ru sw tr zh)
set(VTX_L10N_GENERATED
  "${VTX_L10N_OUT}/app_localizations_texts.h"
  "${VTX_L10N_OUT}/app_localizations_key_table.cpp"
  "${VTX_L10N_OUT}/text_accessors.h"
  "${VTX_L10N_OUT}/text_accessors.cpp")
foreach(language IN LISTS VTX_L10N_LANGUAGES)
  list(APPEND VTX_L10N_GENERATED
    "${VTX_L10N_OUT}/app_localizations_${language}.h"
    "${VTX_L10N_OUT}/app_localizations_${language}.cpp")
endforeach()

add_custom_command(
  OUTPUT ${VTX_L10N_GENERATED}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:app_localizations_generator> "${VTX_L10N_DATA}" "${CMAKE_BINARY_DIR}/generated"
  # The generator rewrites only the files whose content changed, so editing one language
  # recompiles only that language.
  DEPENDS app_localizations_generator "${VTX_L10N_DATA}"
  COMMENT "Generating the text catalog from assets/l10n/texts.tsv"
  VERBATIM)
target_sources(app_layer_l10n PRIVATE ${VTX_L10N_GENERATED})
set_source_files_properties(${VTX_L10N_GENERATED} PROPERTIES GENERATED TRUE SKIP_AUTOMOC ON)
# The variants are thousands of functions that return a literal: nothing for the sanitizers to
# check, and a third of their compile time.
# (They skip the library's precompiled header too, which is made with the sanitizers.)
set_source_files_properties(${VTX_L10N_GENERATED} PROPERTIES COMPILE_OPTIONS -fno-sanitize=all SKIP_PRECOMPILE_HEADERS ON)
