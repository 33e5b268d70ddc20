# zuna_avisos: the warnings every target of the project compiles with, and the Qt guards against
# implicit conversions that have bitten Qt code (a QByteArray silently decoded as text, a QString
# taken as a URL, a narrowing argument in a connect). ZUNA_WERROR (CI) turns every warning into
# an error, so a new one stops the build where it appears.
option(ZUNA_WERROR "Treat compiler warnings as errors" OFF)
add_library(zuna_avisos INTERFACE)
# Aggregates with default member initialisers are meant to be filled in part ({.tipo = ...}):
# -Wmissing-field-initializers would ask for every field of them.
target_compile_options(zuna_avisos INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
  $<$<BOOL:${ZUNA_WERROR}>:-Werror>)
target_compile_definitions(zuna_avisos INTERFACE
  QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# Links zuna_avisos into every library and program defined under `dir`.
function(zuna_avisos_em dir)
  get_property(alvos DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${alvo} PRIVATE zuna_avisos)
    endif()
  endforeach()
  get_property(subpastas DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subpastas})
    zuna_avisos_em(${sub})
  endforeach()
endfunction()
