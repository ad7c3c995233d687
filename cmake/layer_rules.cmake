# The include rules of the layers (../shared/DESIGN.md's order: core < constants, l10n < platform <
# model < controllers < kit < screens < app), read by check_layers.cmake and its test.
# A row reads "files under <folder> never include <entries>"; the most specific row whose folder
# holds a file is the one it keeps. An entry is a folder (its files and subfolders) or, where no
# folder has the name, one header without its ending (platform/http_client is http_client.h); an
# entry starting with "!" is one the row's wider entries leave allowed (the kit's image cache).
#  - core uses Qt and the standard library only: nothing else of the app;
#  - constants and l10n use core; platform uses core, constants and l10n;
#  - model (data, functions) never reaches controllers or any widget;
#  - the kit (widgets/base) takes its data as arguments: it uses core, constants, l10n, the model's
#    records (data/models) and pure rules (functions), and of the platform only the image cache;
#    no controller, no screen widget, no store, repository or HTTP client;
#  - screens (the other widget folders and presentations) reach data through controllers, never
#    the store, a repository or the HTTP client (nor its transport);
#  - only src/app includes src/app.
set(VTX_LAYER_RULES
  "core:constants,l10n,platform,data,functions,controllers,widgets,presentations,app"
  "constants:l10n,platform,data,functions,controllers,widgets,presentations,app"
  "l10n:constants,platform,data,functions,controllers,widgets,presentations,app"
  "platform:data,functions,controllers,widgets,presentations,app"
  "data:controllers,widgets,presentations,app"
  "functions:controllers,widgets,presentations,app"
  "controllers:widgets,presentations,app"
  "widgets/base:data,!data/models,platform,!platform/network_image_cache,controllers,widgets/shared,widgets/custom,widgets/products,widgets/search_bar,presentations,app"
  "widgets:data/store,data/repositories,platform/http_client,platform/http_transport,platform/network,app"
  "presentations:data/store,data/repositories,platform/http_client,platform/http_transport,platform/network,app")

# The entries the most specific row for `file` (a path under src/) forbids, into `out_banned`
# (its allowed exceptions with their "!"), and that row's folder into `out_folder` (both empty when
# no row holds the file).
function(vtx_layer_rule_for file out_folder out_banned)
  set(matched "")
  set(banned "")
  foreach(rule IN LISTS VTX_LAYER_RULES)
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 entries)
    string(LENGTH "${folder}" length)
    string(LENGTH "${matched}" matchedLength)
    string(FIND "${file}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER matchedLength)
      set(matched "${folder}")
      string(REPLACE "," ";" banned "${entries}")
    endif()
  endforeach()
  set(${out_folder} "${matched}" PARENT_SCOPE)
  set(${out_banned} "${banned}" PARENT_SCOPE)
endfunction()

# Whether the include path `included` names the entry `entry` (without a "!"): a file under the
# folder, or the header itself.
function(vtx_layer_include_hits included entry out)
  string(FIND "${included}" "${entry}/" inFolder)
  string(FIND "${included}" "${entry}." asHeader)
  if(inFolder EQUAL 0 OR asHeader EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Whether `included` is refused by the row's `entries`: one of its bans names it and none of its
# exceptions does.
function(vtx_layer_include_refused included entries out)
  set(banned FALSE)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^!(.*)$")
      vtx_layer_include_hits("${included}" "${CMAKE_MATCH_1}" hit)
      if(hit)
        set(${out} FALSE PARENT_SCOPE)
        return()
      endif()
    else()
      vtx_layer_include_hits("${included}" "${entry}" hit)
      if(hit)
        set(banned TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${banned} PARENT_SCOPE)
endfunction()

# Whether the include path `included` climbs out of the including file's folder ("../"): such a
# path would reach any layer past the rows, which read paths under src/.
function(vtx_layer_include_leaves_folder included out)
  if(included MATCHES "(^|/)\\.\\.(/|$)")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
