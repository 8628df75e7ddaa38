include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# The notation of other tools runs the same calculation as the octet-by-octet arguments: the
# same bytes on stdout and stderr and the same exit status, refusals included. Each pair is
# "dotted arguments|octet arguments"; an empty octet is written @.
set(work ${CMAKE_CURRENT_BINARY_DIR}/cli_notation)
file(MAKE_DIRECTORY ${work})

function(run_to_files name args)
  string(REPLACE "@" "" args "${args}")
  set(code "execute_process(COMMAND \"${CLI}\"")
  foreach(arg IN LISTS args)
    string(APPEND code " \"${arg}\"")
  endforeach()
  string(APPEND code " OUTPUT_FILE ${work}/${name}.out ERROR_FILE ${work}/${name}.err RESULT_VARIABLE rc)")
  cmake_language(EVAL CODE "${code}")
  file(SHA256 ${work}/${name}.out out)
  file(SHA256 ${work}/${name}.err err)
  file(SIZE ${work}/${name}.out size)
  set(${name} "${rc} ${size} ${out} ${err}" PARENT_SCOPE)
endfunction()

foreach(pair
    "plan;192.168.1;5|plan;192;168;1;5"
    "plan;192.168.1.0;5|plan;192;168;1;5"
    "plan;010.0.00;2;--format;json|plan;010;0;00;2;--format;json"
    "plan;172.16.0.000;600|plan;172;16;0;600"
    "list;10.0.0.0;4194304|list;10;0;0;4194304"
    "list;172.16.0;4;--format;csv|list;172;16;0;4;--format;csv"
    "plan;224.1.1;5|plan;224;1;1;5"
    "plan;192.168.1;65|plan;192;168;1;65"
    "reverse;192.168.1.77;255.255.255.192|reverse;192;168;1;77;255;255;255;192"
    "reverse;192.168.1.77/26|reverse;192;168;1;77;255;255;255;192"
    "reverse;192.168.1.77/255.255.255.192|reverse;192;168;1;77;255;255;255;192"
    "reverse;192.168.1/26|reverse;192;168;1;@;255;255;255;192"
    "reverse;172.16.5.9/24|reverse;172;16;5;9;255;255;255;0"
    "reverse;10.1.2.3/9|reverse;10;1;2;3;255;128;0;0"
    "reverse;192.168.1.0/24|reverse;192;168;1;0;255;255;255;0"
    "reverse;192.168.1.0/31|reverse;192;168;1;0;255;255;255;254"
    "reverse;10.1.1.1/0|reverse;10;1;1;1;0;0;0;0"
    "reverse;10.1.1.1;255.0.255.0|reverse;10;1;1;1;255;0;255;0"
    "reverse;230.1.1.1/28|reverse;230;1;1;1;255;255;255;240"
    "mask;255.255.255.192|mask;255;255;255;192"
    "mask;0.0.0.0|mask;0;0;0;0"
    "mask;192.168.001.1|mask;192;168;001;1"
    "mask;/26|mask;--prefix;26"
    "mask;/0|mask;--prefix;0"
    "mask;/32|mask;--prefix;32"
    "mask;/33|mask;--prefix;33"
    "mask;/|mask;--prefix;@")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} dotted)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${pair}" ${bar} -1 octets)
  run_to_files(a "${dotted}")
  run_to_files(b "${octets}")
  # A usage error on both sides would be equal too, but means the notation was not understood.
  if(NOT a STREQUAL b OR a MATCHES "^2 ")
    message(FATAL_ERROR "[${dotted}] gives exit, size, stdout, stderr\n${a}\n[${octets}] gives\n${b}")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})

# The pairs above must not be equal by both failing alike: the main ones print what they should.
cli_run(plan plan 192.168.1.0 5)
cli_run(reverse reverse 192.168.1.77/26)
cli_run(mask mask /26)
if(NOT plan_OUT MATCHES "192.168.1.0是C类IP地址\n.*192.168.1.224\n"
   OR NOT reverse_OUT MATCHES "划分后的子网掩码为：255.255.255.192\n.*192.168.1.192\n"
   OR NOT mask_OUT STREQUAL "255.255.255.192\n11111111.11111111.11111111.11000000\n26\n")
  message(FATAL_ERROR "plan:\n${plan_OUT}\nreverse:\n${reverse_OUT}\nmask:\n${mask_OUT}")
endif()

# Dotted texts that are not what the command takes are refused; a missing mask is the window's
# "请输入完整".
set(notNetwork "is not a network of three or four dotted octets from 0 to 255")
cli_expect(1 "" "quorvel-cli: \"192.168.1.77\" is not a network: its fourth octet must be 0\n"
           plan 192.168.1.77 5)
cli_expect(1 "" "quorvel-cli: \"192.168.256\" ${notNetwork}\n" plan 192.168.256 5)
cli_expect(1 "" "quorvel-cli: \"192.168.1.0/24\" ${notNetwork}\n" list 192.168.1.0/24 5)
cli_expect(1 "" "quorvel-cli: \"192.168\" ${notNetwork}\n" list 192.168 5)
cli_expect(1 "" "quorvel-cli: 请输入完整\n" reverse 192.168.1.77)
cli_expect(1 "" "quorvel-cli: \"192.168.1.77/33\" is not an address with /PREFIX or /MASK\n"
           reverse 192.168.1.77/33)
cli_expect(1 "" "quorvel-cli: \"192.168.1.77/26\" is not an address of dotted octets from 0 to 255\n"
           reverse 192.168.1.77/26 255.255.255.192)
set(notMask "is not a mask of four dotted octets from 0 to 255")
cli_expect(1 "" "quorvel-cli: \"255.255.255\" ${notMask}\n" reverse 192.168.1.77 255.255.255)
cli_expect(1 "" "quorvel-cli: \"255.255.255.0/24\" ${notMask}\n" mask 255.255.255.0/24)
cli_expect(1 "" "quorvel-cli: \"255.255.255.256\" ${notMask}\n" mask 255.255.255.256)

# Without a dot the short forms are malformed command lines.
foreach(args "plan;192;5" "list;10;4194304" "reverse;5" "reverse;192;255" "mask;255"
             "mask;--binary;255.0.0.0" "mask;/26;--prefix;26" "plan;192.168.1;5;6")
  cli_usage_error("${args}" "")
endforeach()

cli_expect(0 "quorvel-cli 2.4\n" "" --version)
