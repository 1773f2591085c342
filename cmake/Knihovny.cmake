# The program is made of static libraries, one for each folder, declared by kalvora_knihovna:
#
#     kalvora_knihovna(<folder> ZAKLAD|OKNA [POUZIVA <folder>...] ZDROJE <file>...)
#
# ZAKLAD libraries are the program without its windows (the settings, the sound, the lyrics as data, the
# playback controller): they link Qt Core and never Qt Widgets or Qt GUI. OKNA libraries hold the
# windows, the views and the desktop's services. A library links, and includes the headers of, only the
# folders it names and those that they use in turn; and it may name only libraries declared before it,
# so that no two folders include each other. The target is kalvora_<the folder's last name>.
#
# Both rules are checked. The links when CMake has read every folder (kalvora_overit_knihovny, at the end
# of the top CMakeLists.txt): a ZAKLAD library that links Qt Widgets or Qt GUI, itself or through another
# of ours, stops the configuration. The includes whenever a library's sources change, as the first step of
# its build (cmake/Hranice.cmake): an include of a folder the library does not use fails the build.

set(KALVORA_HRANICE_SKRIPT ${CMAKE_CURRENT_LIST_DIR}/Hranice.cmake)
set_property(GLOBAL PROPERTY KALVORA_KNIHOVNY "")

# Warnings for every target of ours; KALVORA_PRISNE (the test command turns it on) makes them errors.
option(KALVORA_PRISNE "Treat the compiler's warnings as errors" OFF)
add_library(kalvora_varovani INTERFACE)
target_compile_options(kalvora_varovani INTERFACE -Wall -Wextra -Wshadow $<$<BOOL:${KALVORA_PRISNE}>:-Werror>)

function(kalvora_knihovna slozka)
    cmake_parse_arguments(K "ZAKLAD;OKNA" "" "POUZIVA;ZDROJE" ${ARGN})
    if(K_ZAKLAD STREQUAL K_OKNA)
        message(FATAL_ERROR "kalvora_knihovna(${slozka}): say ZAKLAD or OKNA")
    endif()
    get_filename_component(jmeno ${slozka} NAME)
    set(cil kalvora_${jmeno})
    add_library(${cil} STATIC ${K_ZDROJE})
    target_include_directories(${cil} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    target_link_libraries(${cil} PRIVATE kalvora_varovani)
    target_link_libraries(${cil} PUBLIC Qt6::Core)
    if(K_OKNA)
        target_link_libraries(${cil} PUBLIC Qt6::Widgets)
    endif()
    set(povolene ${slozka})
    foreach(pouzita ${K_POUZIVA})
        get_filename_component(pouzite_jmeno ${pouzita} NAME)
        if(NOT TARGET kalvora_${pouzite_jmeno})
            message(FATAL_ERROR "${slozka} uses ${pouzita}, which is not declared before it")
        endif()
        get_target_property(jeji kalvora_${pouzite_jmeno} KALVORA_SLOZKY)
        get_target_property(druh kalvora_${pouzite_jmeno} KALVORA_DRUH)
        if(K_ZAKLAD AND druh STREQUAL "OKNA")
            message(FATAL_ERROR "${slozka} (no windows) cannot use ${pouzita}, a library of windows")
        endif()
        list(APPEND povolene ${jeji})
        target_link_libraries(${cil} PUBLIC kalvora_${pouzite_jmeno})
    endforeach()
    list(REMOVE_DUPLICATES povolene)
    set_target_properties(${cil} PROPERTIES KALVORA_SLOZKY "${povolene}")
    if(K_OKNA)
        set_target_properties(${cil} PROPERTIES KALVORA_DRUH OKNA)
    else()
        set_target_properties(${cil} PROPERTIES KALVORA_DRUH ZAKLAD)
    endif()
    set_property(GLOBAL APPEND PROPERTY KALVORA_KNIHOVNY ${cil})

    set(soubory "")
    foreach(zdroj ${K_ZDROJE})
        if(zdroj MATCHES "\\.(h|cpp)$")
            list(APPEND soubory ${CMAKE_CURRENT_SOURCE_DIR}/${zdroj})
        endif()
    endforeach()
    set(razitko ${CMAKE_CURRENT_BINARY_DIR}/${jmeno}.hranice)
    add_custom_command(OUTPUT ${razitko}
        COMMAND ${CMAKE_COMMAND} "-DKNIHOVNA=${slozka}" "-DPOVOLENE=${povolene}" "-DSOUBORY=${soubory}"
                "-DZAKLAD=${K_ZAKLAD}" "-DKOREN=${CMAKE_SOURCE_DIR}" "-DRAZITKO=${razitko}"
                -P ${KALVORA_HRANICE_SKRIPT}
        DEPENDS ${soubory} ${KALVORA_HRANICE_SKRIPT}
        COMMENT "Includes of ${slozka}" VERBATIM)
    add_custom_target(${cil}_hranice DEPENDS ${razitko})
    add_dependencies(${cil} ${cil}_hranice)
endfunction()

# Walks the libraries of ours that cil links, itself included.
function(kalvora_vsechny_odkazy cil vysledek)
    set(nalezene "")
    set(fronta ${cil})
    while(fronta)
        list(POP_FRONT fronta dalsi)
        if(dalsi IN_LIST nalezene OR NOT TARGET ${dalsi})
            continue()
        endif()
        list(APPEND nalezene ${dalsi})
        get_target_property(odkazy ${dalsi} LINK_LIBRARIES)
        if(odkazy)
            foreach(odkaz ${odkazy})
                if(odkaz MATCHES "^kalvora_")
                    list(APPEND fronta ${odkaz})
                endif()
            endforeach()
        endif()
    endwhile()
    set(${vysledek} ${nalezene} PARENT_SCOPE)
endfunction()

function(kalvora_overit_knihovny)
    get_property(knihovny GLOBAL PROPERTY KALVORA_KNIHOVNY)
    foreach(knihovna ${knihovny})
        get_target_property(druh ${knihovna} KALVORA_DRUH)
        if(NOT druh STREQUAL "ZAKLAD")
            continue()
        endif()
        kalvora_vsechny_odkazy(${knihovna} nase)
        foreach(nase_knihovna ${nase})
            get_target_property(odkazy ${nase_knihovna} LINK_LIBRARIES)
            foreach(odkaz ${odkazy})
                if(odkaz MATCHES "Qt6?::(Widgets|Gui)$")
                    message(FATAL_ERROR "${knihovna} is a library without windows, but through "
                                        "${nase_knihovna} it links ${odkaz}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()
