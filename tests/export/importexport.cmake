# import and export end to end: tables of networks in, other systems' files out, the DHCP
# configurations checked by the servers' own checkers (kea-dhcp4 -t, kea-dhcp6 -t, dnsmasq --test).
if(NOT CLI OR NOT EXPORTER)
  message(FATAL_ERROR "run with -DCLI=<path to quorvel-cli> -DEXPORTER=<path to write_plan_exports>")
endif()
find_program(PYTHON3 python3 REQUIRED)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/import_export_cases.py ${CLI} ${EXPORTER}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "import and export cases failed (exit ${rc}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
