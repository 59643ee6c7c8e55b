# Fails when a source under ROOT/src includes a header of a layer above its own, or when a
# source outside src/platform includes an SDL header.
#
# The layers, lowest first. A layer may include its own headers and those of the layers
# below it. Inside ui, the text services sit below the interface manager, and the boxes
# above it. tools/ and tests/ stand outside the layering.
set(order base platform resources script audio save scene ui/text ui ui/boxes hud screens game app)

function(layer_of path out)
  # "ui/text/x.h" -> ui/text, "ui/x.h" -> ui, "game/levels/x.h" -> game
  string(REGEX MATCH "^[a-z_]+" top "${path}")
  if(top STREQUAL "ui")
    string(REGEX MATCH "^ui/(text|boxes)/" sub "${path}")
    if(sub)
      string(REGEX REPLACE "/$" "" top "${sub}")
    endif()
  endif()
  list(FIND order "${top}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
set(problems "")
foreach(file ${sources})
  file(RELATIVE_PATH relative ${ROOT}/src ${file})
  layer_of("${relative}" own)
  if(own EQUAL -1)
    list(APPEND problems "${relative}: not in a known layer")
    continue()
  endif()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "[<\"]SDL" AND NOT relative MATCHES "^platform/")
      list(APPEND problems "${relative}: includes SDL outside src/platform")
    endif()
    if(line MATCHES "\"([a-z_]+/[^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      layer_of("${target}" theirs)
      if(theirs GREATER own)
        list(APPEND problems "${relative}: includes ${target}, a layer above its own")
      endif()
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
