# The lines of a source text as a CMake list, one entry per line: the characters that would split
# or join list entries (brackets, semicolons, backslashes) become spaces first.
function(vtx_source_lines text out)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
