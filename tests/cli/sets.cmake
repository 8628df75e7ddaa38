# exclude, intersect, overlaps and summarize's address lists end to end, checked against Python's
# own integer sets and ipaddress.
if(NOT CLI)
  message(FATAL_ERROR "run with -DCLI=<path to quorvel-cli>")
endif()
find_program(PYTHON3 python3 REQUIRED)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/support/set_cases.py ${CLI}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "address-set cases failed (exit ${rc}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
