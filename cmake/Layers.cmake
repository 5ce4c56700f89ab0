# The layers, written once: each folder of the program, what it holds, its
# targets, and what each target may link (our targets by name, outside
# libraries by their imported name), lowest layer first. Configure fails on a
# link that is not here, on one here that points to a layer listed later,
# and on a target of these folders that is not here (velkar_check_layers);
# the README's table is made from this one (velkar_layer_table), and the
# static checks take their folders from it.
# tests/ and bench/ may link anything.
#
# `cmake -DVELKAR_PRINT=folders -P cmake/Layers.cmake` prints the top folders
# of our sources, one a line, for the tools that run without a build.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# velkar_layer(<folder> <what it holds> [ANYTHING])
function(velkar_layer folder holds)
    set_property(GLOBAL APPEND PROPERTY VELKAR_LAYERS ${folder})
    set_property(GLOBAL PROPERTY VELKAR_LAYER_HOLDS_${folder} "${holds}")
    if("ANYTHING" IN_LIST ARGN)
        set_property(GLOBAL PROPERTY VELKAR_LAYER_ANYTHING_${folder} TRUE)
    endif()
endfunction()

# velkar_layer_target(<folder> <target> [SHOWN <name>] [LINKS <targets and libraries>...])
# SHOWN: the name the README gives a target that the desktop's build does
# not make (the web build's).
function(velkar_layer_target folder target)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "SHOWN" "LINKS")
    set_property(GLOBAL APPEND PROPERTY VELKAR_LAYER_TARGETS_${folder} ${target})
    set_property(GLOBAL PROPERTY VELKAR_LAYER_LINKS_${target} ${arg_LINKS})
    if(arg_SHOWN)
        set_property(GLOBAL PROPERTY VELKAR_LAYER_SHOWN_${target} ${arg_SHOWN})
    endif()
endfunction()

velkar_layer(resources
    "the product's identity as a generated header (`resources/product.h`), the icon and the tool that draws it, the version record, desktop entry, metainfo, manual pages, the package's copyright file and changelog")
velkar_layer_target(resources velkar_product)
velkar_layer_target(resources velkar_icon_files)
velkar_layer_target(resources make_icons LINKS velkar_icon_files Qt6::Gui)
velkar_layer_target(resources velkar_icon_resources)
velkar_layer_target(resources velkar_windows_resources)

velkar_layer(platform
    "the generic window object the commands see (`window.h`), the message box, the description a window is built from, a window held in memory, text helpers, loading a module; knows nothing of the calculator or of help")
velkar_layer_target(platform velkar_platform LINKS dl)

velkar_layer(platform/qt
    "the forms toolkit on Qt: windows built from their description, message boxes, the application's set-up; printing, whose talk with the print server is a module loaded on the first print")
velkar_layer_target(platform/qt velkar_platform_qt
    LINKS velkar_platform velkar_print_entry Qt6::Widgets Qt6::DBus Threads::Threads)
velkar_layer_target(platform/qt velkar_print_entry)
velkar_layer_target(platform/qt velkar_default_printer LINKS velkar_print_entry Cups::Cups)
velkar_layer_target(platform/qt velkar_print_module LINKS velkar_default_printer velkar_print_entry)

velkar_layer(platform/web
    "the adapter to a browser's or Node's JavaScript, in the web build only: plain values across the boundary, message boxes handed back instead of shown, and how a module of ours is made (one ES module with its WebAssembly inside, for a page and a plain `node`); the forms toolkit in a page (`PageForm`: a window built from its description as the page's elements, modal `<dialog>` boxes waited on through Asyncify)")
velkar_layer_target(platform/web velkar_platform_web SHOWN velkar::platform_web LINKS velkar_platform)
velkar_layer_target(platform/web velkar_page_form SHOWN velkar::page_form LINKS velkar_platform_web velkar_platform)

velkar_layer(simulation
    "the calculate command `DoSimulation` and its steps for every front end, the loan formula `CalcDebt`, the numeric text rules, the table of the five inputs (their boxes, ranges and warnings), and the buyer's exact decimal arithmetic beside the price (costs, the income ratio and the public loan's limits); no Qt")
velkar_layer_target(simulation velkar_simulation LINKS velkar_platform velkar_product)

velkar_layer(help
    "everything about help: the version box `ShowVersion`, the help menu's commands, the application-wide help file and `WinHelpA`, toolkit-free; its back ends: Qt Assistant on the desktop (where a help file is found, the viewer), a tab of the browser in the page; the help pages (`manual/`) and what the page makes of them (`page/`: what only the desktop has marked or left out, the keyword index)")
velkar_layer_target(help velkar_help_commands LINKS velkar_platform)
velkar_layer_target(help velkar_help_page SHOWN velkar::help_page
    LINKS velkar_help_commands velkar_platform velkar_product velkar_page_form)
velkar_layer_target(help velkar_help LINKS velkar_help_commands velkar_platform velkar_product Qt6::Gui PkgConfig::XCB PkgConfig::XCB_WM)

velkar_layer(window
    "the main window as data (`frm_main_description.cpp`), `DoClear`, `FrmMain`'s eleven handlers on the form of any toolkit (`platform/form.h`), the desktop's window on Qt (`QtFrmMain`), start-up, and the module the program loads to show the window (its entry point in `window_module.h`)")
velkar_layer_target(window velkar_window LINKS velkar_platform velkar_simulation velkar_product)
velkar_layer_target(window velkar_frm_main LINKS velkar_platform velkar_window velkar_simulation velkar_help_commands)
velkar_layer_target(window velkar_window_entry)
velkar_layer_target(window velkar_frm_main_qt LINKS velkar_frm_main velkar_platform_qt velkar_window velkar_help)
velkar_layer_target(window velkar_window_module
    LINKS velkar_frm_main_qt velkar_window_entry velkar_product velkar_icon_resources)

velkar_layer(cli
    "the command line: the program `velkar`, which answers it without Qt and loads the window's module only to show the window; the option table (`options.h`) that drives the parser, the usage text and the commands; `--calculate`, `--table` and the table's axis; text for a terminal")
velkar_layer_target(cli velkar_cli LINKS velkar_simulation velkar_platform velkar_product)
velkar_layer_target(cli velkar
    LINKS velkar_cli velkar_window_entry velkar_platform velkar_product velkar_windows_resources dl)

velkar_layer(web
    "the browser's front end, built by the web build (emscripten, no Qt): `velkar-core.mjs`, the core for pages and tools (`simulate` and the buyer's answers, documented in `velkar-core.d.ts`), and the page (`page/`): the main window in `velkar-window.mjs`, its description and eleven handlers on the page's toolkit")
velkar_layer_target(web velkar_core SHOWN velkar-core.mjs
    LINKS velkar_platform_web velkar_simulation velkar_platform velkar_product)
velkar_layer_target(web velkar_window_page SHOWN velkar-window.mjs
    LINKS velkar_frm_main velkar_window velkar_help_page velkar_page_form velkar_platform)

velkar_layer(tests "tests (CTest), their shared doubles and fixture (`tests/support/`)" ANYTHING)
velkar_layer(bench "benchmarks" ANYTHING)

# The layer order: an allowed link of our own must point to a target of the
# target's own folder or of one listed before it, never up the layers.
# Appends to `out` what points up. Needs only the table, so it also runs in
# script mode.
function(velkar_check_layer_order out)
    get_property(layers GLOBAL PROPERTY VELKAR_LAYERS)
    set(problems ${${out}})
    set(position 0)
    foreach(layer IN LISTS layers)
        get_property(targets GLOBAL PROPERTY VELKAR_LAYER_TARGETS_${layer})
        foreach(target IN LISTS targets)
            set(layer_of_${target} ${layer})
            set(position_of_${target} ${position})
        endforeach()
        math(EXPR position "${position} + 1")
    endforeach()
    foreach(layer IN LISTS layers)
        get_property(targets GLOBAL PROPERTY VELKAR_LAYER_TARGETS_${layer})
        foreach(target IN LISTS targets)
            get_property(allowed GLOBAL PROPERTY VELKAR_LAYER_LINKS_${target})
            foreach(link IN LISTS allowed)
                if(DEFINED position_of_${link} AND position_of_${link} GREATER position_of_${target})
                    list(APPEND problems
                        "${layer}/: ${target} may link ${link} of ${layer_of_${link}}/, a layer listed after its own")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(${out} ${problems} PARENT_SCOPE)
endfunction()

# The top folders of our sources.
function(velkar_source_folders out)
    get_property(layers GLOBAL PROPERTY VELKAR_LAYERS)
    set(folders)
    foreach(layer IN LISTS layers)
        string(REGEX REPLACE "/.*" "" top ${layer})
        list(APPEND folders ${top})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    if(VELKAR_PRINT STREQUAL "order")
        velkar_check_layer_order(problems)
        list(JOIN problems "\n" text)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${text}")
    endif()
    if(VELKAR_PRINT STREQUAL "folders")
        velkar_source_folders(folders)
        list(JOIN folders "\n" text)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${text}")
    endif()
    return()
endif()

# A target as the README names it: velkar::<name> for our libraries, the
# file for a module, the name for a program.
function(velkar_layer_shown name out)
    set(shown ${name})
    get_property(given GLOBAL PROPERTY VELKAR_LAYER_SHOWN_${name})
    if(given)
        set(shown ${given})
    elseif(TARGET ${name})
        get_target_property(type ${name} TYPE)
        get_target_property(output ${name} OUTPUT_NAME)
        if(type STREQUAL "MODULE_LIBRARY" AND output)
            set(shown "${output}.so")
        else()
            string(REGEX REPLACE "^velkar_" "velkar::" alias ${name})
            if(TARGET ${alias})
                set(shown ${alias})
            endif()
        endif()
    endif()
    set(${out} "`${shown}`" PARENT_SCOPE)
endfunction()

# What a target links directly: our targets by their real name (not an
# alias), outside libraries as named.
function(velkar_direct_links target out)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    set(result)
    foreach(link IN LISTS links)
        if(NOT link OR link MATCHES "-NOTFOUND$")
            continue()
        endif()
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(TARGET ${link})
            get_target_property(aliased ${link} ALIASED_TARGET)
            if(aliased)
                set(link ${aliased})
            endif()
        endif()
        list(APPEND result ${link})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# The folders that this configuration added, below `folder`.
function(velkar_added_folders folder out)
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    set(all ${below})
    foreach(sub IN LISTS below)
        velkar_added_folders(${sub} deeper)
        list(APPEND all ${deeper})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# Fails configure on a target of a layer's folder that the table does not
# list, on a link that the table does not allow, and on an allowed link that
# points up the layers.
function(velkar_check_layers)
    get_property(layers GLOBAL PROPERTY VELKAR_LAYERS)
    velkar_added_folders(${PROJECT_SOURCE_DIR} added)
    set(problems)
    velkar_check_layer_order(problems)
    foreach(layer IN LISTS layers)
        get_property(anything GLOBAL PROPERTY VELKAR_LAYER_ANYTHING_${layer})
        if(anything OR NOT ${PROJECT_SOURCE_DIR}/${layer} IN_LIST added)
            continue()
        endif()
        get_property(listed GLOBAL PROPERTY VELKAR_LAYER_TARGETS_${layer})
        get_property(made DIRECTORY ${PROJECT_SOURCE_DIR}/${layer} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS made)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "UTILITY")
                continue()
            endif()
            if(NOT target IN_LIST listed)
                list(APPEND problems "${layer}/: the target ${target} is not in the layer table")
                continue()
            endif()
            get_property(allowed GLOBAL PROPERTY VELKAR_LAYER_LINKS_${target})
            velkar_direct_links(${target} links)
            foreach(link IN LISTS links)
                if(NOT link IN_LIST allowed)
                    list(APPEND problems "${layer}/: ${target} links ${link}, which the layer table does not allow")
                endif()
            endforeach()
        endforeach()
    endforeach()
    # A folder of ours that the table does not know.
    velkar_source_folders(known)
    foreach(folder IN LISTS added)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
        string(REGEX REPLACE "/.*" "" top ${relative})
        if(NOT top IN_LIST known)
            list(APPEND problems "${relative}/ is not in the layer table")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "The layers (cmake/Layers.cmake) do not allow:\n  ${text}")
    endif()
endfunction()

# velkar_layer_table(<file>): writes the table in Markdown, as the README
# shows it.
function(velkar_layer_table file)
    get_property(layers GLOBAL PROPERTY VELKAR_LAYERS)
    set(text "| folder | what it holds | target | may link |\n|---|---|---|---|\n")
    foreach(layer IN LISTS layers)
        get_property(holds GLOBAL PROPERTY VELKAR_LAYER_HOLDS_${layer})
        get_property(anything GLOBAL PROPERTY VELKAR_LAYER_ANYTHING_${layer})
        get_property(targets GLOBAL PROPERTY VELKAR_LAYER_TARGETS_${layer})
        if(anything)
            string(APPEND text "| `${layer}/` | ${holds} | | anything |\n")
            continue()
        endif()
        set(first TRUE)
        foreach(target IN LISTS targets)
            get_property(links GLOBAL PROPERTY VELKAR_LAYER_LINKS_${target})
            set(shown_links)
            foreach(link IN LISTS links)
                velkar_layer_shown(${link} shown)
                list(APPEND shown_links "${shown}")
            endforeach()
            list(JOIN shown_links ", " shown_links)
            if(NOT shown_links)
                set(shown_links "—")
            endif()
            velkar_layer_shown(${target} shown_target)
            if(first)
                string(APPEND text "| `${layer}/` | ${holds} | ${shown_target} | ${shown_links} |\n")
                set(first FALSE)
            else()
                string(APPEND text "| | | ${shown_target} | ${shown_links} |\n")
            endif()
        endforeach()
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
