include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

cli_run(help --help)
if(NOT help_RC EQUAL 0 OR NOT help_ERR STREQUAL "")
  message(FATAL_ERROR "--help: exit ${help_RC}, stderr [${help_ERR}]")
endif()
foreach(expected "plan O1 O2 O3 COUNT" "reverse A1 A2 A3 A4 M1 M2 M3 M4" "mask --prefix N"
                 "number --binary B" "listing every subnet" "Prints only the subnet list" "非标准子网掩码"
                 "plan A.B.C COUNT" "reverse A.B.C.D/PREFIX" "mask D.D.D.D | mask /N" "--version"
                 "No space left on device" "GBK" "64")
  string(FIND "${help_OUT}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not mention [${expected}]:\n${help_OUT}")
  endif()
endforeach()

# Malformed command lines: one line that says what is wrong, then the command's --help to try;
# exit 2, nothing on stdout. The whole usage only for --help.
foreach(args "" "frobnicate" "plan;1;2;3" "list;1;2;3;4;5" "reverse;1;2;3;4;5;6;7" "mask;1;2;3"
             "mask;--binary;1" "mask;--prefix" "number" "number;--binary" "number;1;2"
             "plan;10;0;0;" "summarize;--bogus" "exclude;10.0.0.0/8" "overlaps;--with"
             "192.168.1.0/24;--bogus")
  cli_usage_error("${args}" "")
endforeach()
cli_usage_error("" "no command")
cli_usage_error("frobnicate" "unknown command: \"frobnicate\"")
cli_usage_error("exclude;10.0.0.0/8" "--except or --except-file is needed")
cli_usage_error("summarize;--template;{network};--format;csv"
                "--template and --format cannot be given together")
