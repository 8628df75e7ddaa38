# info, split, vlsm and summarize end to end: every case runs the built tool in each format, and
# the csv and json are read back by Python's own parsers. Expected values are worked by hand or
# taken once from Python's ipaddress module; larger cases are compared with ipaddress directly.
if(NOT CLI)
  message(FATAL_ERROR "run with -DCLI=<path to quorvel-cli>")
endif()
find_program(PYTHON3 python3 REQUIRED)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/support/classless_cases.py ${CLI}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "classless cases failed (exit ${rc}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
