include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# Every command reads its options the same way. Each row is a command line that works, its
# command name first; the rules below are checked on every row.
set(valid
    "plan 192 168 1 5" "list 192.168.1 5" "reverse 192.168.1.77/26" "mask /26" "number 5"
    "info 192.168.1.77/26" "split 10.0.0.0/24 --count 2" "vlsm 10.0.0.0/24 a=5"
    "summarize 10.0.0.0/24 10.0.1.0/24" "exclude 10.0.0.0/8 --except 10.1.0.0/16"
    "intersect 10.0.0.0/8 --with 10.1.0.0/16")

# usage_error(<args> <problem>): exit 2, nothing on stdout, the problem and the command's help
# to try on stderr.
function(usage_error args first)
  cli_usage_error("${args}" "${first}")
endfunction()

foreach(row IN LISTS valid)
  string(REPLACE " " ";" args "${row}")
  list(GET args 0 command)
  # The command line works as it is.
  cli_run_list(ok "${args}")
  if(NOT ok_RC EQUAL 0 OR ok_OUT STREQUAL "")
    message(FATAL_ERROR "[${args}]: exit ${ok_RC}\n${ok_ERR}")
  endif()
  # An option the command does not know is named, wherever it stands, with or without a value.
  usage_error("${args};--bogus" "unknown option: \"--bogus\"")
  list(INSERT args 1 "--bogus=1")
  usage_error("${args}" "unknown option: \"--bogus\"")
  list(REMOVE_AT args 1)
  # A one-letter option is an option too.
  usage_error("${args};-x" "unknown option: \"-x\"")
  # --help and -h show the command's own help: its synopsis and each of its options.
  foreach(help --help -h)
    cli_run_list(shown "${args};${help}")
    if(NOT shown_RC EQUAL 0 OR NOT shown_ERR STREQUAL ""
       OR NOT shown_OUT MATCHES "^Usage: quorvel-cli ${command} "
       OR NOT shown_OUT MATCHES "\nOptions:\n.*  -h, --help  ")
      message(FATAL_ERROR "${command} ${help}: exit ${shown_RC}\n${shown_OUT}\n${shown_ERR}")
    endif()
  endforeach()
  cli_run(named help ${command})
  if(NOT named_OUT STREQUAL shown_OUT)
    message(FATAL_ERROR "help ${command} differs from ${command} --help:\n${named_OUT}")
  endif()
endforeach()

# Each option a command declares is in its help, with its value's name.
foreach(case "plan|--format FORMAT" "list|--format FORMAT" "mask|--binary" "mask|--prefix N"
             "number|--binary" "info|--format FORMAT" "split|--count N" "split|--prefix P"
             "split|--hosts H" "split|--format FORMAT" "vlsm|--format FORMAT"
             "summarize|--format FORMAT")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 command)
  list(GET case 1 option)
  cli_run(shown ${command} --help)
  string(FIND "${shown_OUT}" "\n  ${option}  " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${command} --help does not list [${option}]:\n${shown_OUT}")
  endif()
endforeach()

# An option given twice is a malformed command line, in every command that has options.
foreach(case "plan;192;168;1;5;--format;csv;--format=csv|--format"
             "list;--format=json;192.168.1;5;--format;json|--format"
             "mask;--prefix;24;--prefix=24|--prefix" "mask;--binary;--binary;1;1;1;1|--binary"
             "number;--binary;1;--binary|--binary" "info;1.2.3.4;--format;json;--format;json|--format"
             "split;10.0.0.0/24;--count;2;--count;2|--count"
             "split;10.0.0.0/24;--hosts=2;--hosts=3|--hosts"
             "vlsm;10.0.0.0/24;a=5;--format;csv;--format;csv|--format"
             "summarize;--format;text;10.0.0.0/24;--format;text|--format")
  string(REPLACE "|" ";" case "${case}")
  list(POP_BACK case option)
  usage_error("${case}" "${option} given twice")
endforeach()

# Values: missing, on a flag, outside the option's choices.
usage_error("info;1.2.3.4;--format" "--format needs a value")
usage_error("summarize;10.0.0.0/8;--format=yaml"
            "--format takes text, csv, json, ranges, wireguard, not \"yaml\"")
usage_error("exclude;10.0.0.0/8;--except;10.1.0.0/16;--format;csv;--template;{cidr}"
            "--template and --format cannot be given together")

# A list option takes the operands after it up to the next option or "--": here the first list
# is 10.0.0.0/8 and 12.0.0.0/8, the second 10.0.0.0/9 and 10.128.0.0/9.
cli_run(listed exclude 10.0.0.0/8 --except 10.0.0.0/9 10.128.0.0/9 -- 12.0.0.0/8)
if(NOT listed_RC EQUAL 0 OR NOT listed_OUT STREQUAL "12.0.0.0/8\n")
  message(FATAL_ERROR "list option: exit ${listed_RC}\n${listed_OUT}${listed_ERR}")
endif()
usage_error("number;--binary=1;1" "--binary takes no value")
usage_error("split;10.0.0.0/24;--count;2;--prefix;26" "split takes exactly one of --count, --prefix, --hosts")

# --opt=value is --opt value.
foreach(pair "plan;192;168;1;5;--format=json|plan;192;168;1;5;--format;json"
             "mask;--prefix=26|mask;--prefix;26"
             "info;10.1.2.3/8;--format=csv|info;10.1.2.3/8;--format;csv"
             "split;10.0.0.0/24;--prefix=26;--format=json|split;10.0.0.0/24;--prefix;26;--format;json"
             "split;10.0.0.0/24;--hosts=20|split;10.0.0.0/24;--hosts;20"
             "vlsm;10.0.0.0/24;a=5;--format=json|vlsm;10.0.0.0/24;a=5;--format;json"
             "summarize;--format=csv;10.0.0.0/25;10.0.0.128/25|summarize;--format;csv;10.0.0.0/25;10.0.0.128/25")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} joined)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${pair}" ${bar} -1 apart)
  cli_run_list(a "${joined}")
  cli_run_list(b "${apart}")
  if(NOT a_RC EQUAL 0 OR NOT a_RC EQUAL b_RC OR NOT a_OUT STREQUAL b_OUT OR a_OUT STREQUAL "")
    message(FATAL_ERROR "[${joined}] exit ${a_RC}:\n${a_OUT}${a_ERR}\n[${apart}] exit ${b_RC}:\n${b_OUT}${b_ERR}")
  endif()
endforeach()

# After "--" every argument is an operand, even one that looks like an option: a requirement
# name, or --format handed to info as its mask and refused as one (exit 1, not 2).
usage_error("vlsm;10.0.0.0/24;-lab=5" "unknown option: \"-lab\"")
cli_run(named vlsm 10.0.0.0/24 --format csv -- -lab=5 --x=6)
if(NOT named_RC EQUAL 0 OR NOT named_OUT MATCHES "\n-lab,5,6,10\\.0\\.0\\.0/29,29,"
   OR NOT named_OUT MATCHES "\n--x,6,6,10\\.0\\.0\\.8/29,29,")
  message(FATAL_ERROR "vlsm -- -lab=5 --x=6: exit ${named_RC}\n${named_OUT}${named_ERR}")
endif()
cli_run(mask info 1.2.3.4 -- --format)
if(NOT mask_RC EQUAL 1 OR NOT mask_OUT STREQUAL "" OR NOT mask_ERR MATCHES "^quorvel-cli: ")
  message(FATAL_ERROR "info 1.2.3.4 -- --format: exit ${mask_RC}\n${mask_OUT}${mask_ERR}")
endif()
cli_expect(1 "" "quorvel-cli: \"--5\" is not a whole decimal number, only the digits 0 to 9\n"
           number -- --5)
# A negative number and "-" alone are operands without "--", refused for their value.
foreach(operand -5 -)
  cli_expect(1 "" "quorvel-cli: \"${operand}\" is not a whole decimal number, only the digits 0 to 9\n"
             number ${operand})
  cli_expect(1 "" "quorvel-cli: \"${operand}\" is not a whole decimal number, only the digits 0 to 9\n"
             number -- ${operand})
endforeach()
# "--" may stand before the options' operands and still leaves the options before it read.
cli_run(before split --format csv --prefix 26 -- 10.0.0.0/24)
cli_run(plain split 10.0.0.0/24 --prefix 26 --format csv)
if(NOT before_RC EQUAL 0 OR NOT before_OUT STREQUAL plain_OUT)
  message(FATAL_ERROR "split ... -- 10.0.0.0/24: exit ${before_RC}\n${before_OUT}${before_ERR}")
endif()

# An address or network in place of the command means info.
foreach(args "192.168.10.77/26" "192.168.10.77/26;--format;json" "10.1.2.3;255.0.0.0"
             "2001:db8::1/64;--format=csv" "::1" "192.168.1.0/33")
  cli_run_list(bare "${args}")
  cli_run_list(info "info;${args}")
  if(NOT bare_RC EQUAL info_RC OR NOT bare_OUT STREQUAL info_OUT OR NOT bare_ERR STREQUAL info_ERR)
    message(FATAL_ERROR "[${args}] differs from info:\n${bare_OUT}${bare_ERR}\n${info_OUT}${info_ERR}")
  endif()
endforeach()
cli_run(bare 192.168.10.77/26)
if(NOT bare_RC EQUAL 0 OR NOT bare_OUT MATCHES "^Address +192\\.168\\.10\\.77\nNetwork +192\\.168\\.10\\.64/26\n")
  message(FATAL_ERROR "quorvel-cli 192.168.10.77/26: exit ${bare_RC}\n${bare_OUT}${bare_ERR}")
endif()
# Anything else is still an unknown command.
usage_error("frobnicate;1.2.3.4" "unknown command: \"frobnicate\"")
usage_error("help;frobnicate" "unknown command: \"frobnicate\"")
