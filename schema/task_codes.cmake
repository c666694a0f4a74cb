# Turns task.json, which the pages import as it is, into a C++ header.
function(narvbox_generate_task_codes source header)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} json)

    _narvbox_json_keys(enums "${json}" enums)
    foreach(enum ${enums})
        string(APPEND ENUMS "enum class ${enum} {\n")
        _narvbox_json_keys(names "${json}" enums ${enum})
        foreach(name ${names})
            string(JSON value GET "${json}" enums ${enum} ${name})
            string(APPEND ENUMS "    ${name} = ${value},\n")
        endforeach()
        string(APPEND ENUMS "};\n")
    endforeach()

    # Each object of keys becomes a namespace of their names.
    foreach(section IN ITEMS record:taskField syncRecord:syncTaskField syncSummary:syncSummaryField)
        string(REPLACE ":" ";" section ${section})
        list(GET section 0 object)
        list(GET section 1 space)
        string(APPEND FIELDS "namespace ${space} {\n")
        _narvbox_json_keys(fields "${json}" ${object})
        foreach(field ${fields})
            string(APPEND FIELDS "inline const QLatin1String ${field}(\"${field}\");\n")
        endforeach()
        string(APPEND FIELDS "}\n")
    endforeach()

    file(CONFIGURE OUTPUT ${header} @ONLY CONTENT [[
// Generated from schema/task.json.
#pragma once

#include <QString>

namespace service {
@ENUMS@
@FIELDS@}
]])
endfunction()

function(_narvbox_json_keys result json)
    string(JSON count LENGTH "${json}" ${ARGN})
    foreach(number RANGE 1 ${count})
        math(EXPR index "${number} - 1")
        string(JSON key MEMBER "${json}" ${ARGN} ${index})
        list(APPEND keys ${key})
    endforeach()
    set(${result} ${keys} PARENT_SCOPE)
endfunction()
