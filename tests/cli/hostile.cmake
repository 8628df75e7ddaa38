include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# Arguments the windows' key filters would never let through. The tool refuses each one: its
# message on stderr, nothing on stdout, exit 1, never an answer computed from garbage.
function(refused message)
  cli_run_list(got "${ARGN}")
  if(NOT got_RC EQUAL 1 OR NOT got_OUT STREQUAL "" OR NOT got_ERR STREQUAL "quorvel-cli: ${message}\n")
    message(FATAL_ERROR "[${ARGN}]: exit ${got_RC}\nstdout:\n${got_OUT}\nstderr:\n${got_ERR}\n"
                        "expected stderr:\nquorvel-cli: ${message}")
  endif()
endfunction()

string(ASCII 27 esc)
string(ASCII 7 bell)
string(ASCII 255 stray)
set(notBinary "is not a binary number, only 0 and 1")
set(notDecimal "is not a whole decimal number, only the digits 0 to 9")
set(notOctet "is not an octet from 0 to 255")
set(notBinaryOctet "is not a binary octet of 1 to 8 digits 0 and 1")
set(notPrefix "is not a prefix length from 0 to 32")
set(allEmpty "all four octets are empty")

# number --binary: only the digits 0 and 1.
foreach(b abc 2 12 "１２" "" "1 0" "${stray}1")
  string(REPLACE "${stray}" "\\xff" shown "${b}")
  refused("\"${shown}\" ${notBinary}" number --binary "${b}")
endforeach()
# number: decimal digits only, no sign, exponent, blanks or full-width digits.
foreach(n -5 +3 1e3 1x "" " 5" "５" 0x10 "1.5")
  refused("\"${n}\" ${notDecimal}" number "${n}")
endforeach()

# mask, decimal row: an empty box counts as 0, but four empty boxes are no request.
refused("${allEmpty}" mask "" "" "" "")
refused("${allEmpty}" mask --binary "" "" "" "")
refused("\"70000\" ${notOctet}" mask 255 255 255 70000)
refused("\"256\" ${notOctet}" mask 256 0 0 0)
refused("\"-1\" ${notOctet}" mask 255 -1 0 0)
refused("\"abc\" ${notOctet}" mask 255 abc "" "")
refused("\"25 5\" ${notOctet}" mask "25 5" 0 0 0)
cli_expect(0 "0255.0.0.0\n11111111.00000000.00000000.00000000\n8\n" "" mask 0255 "" 0 "")
# mask, binary row: 1 to 8 binary digits in every box that is filled.
refused("\"111111111\" ${notBinaryOctet}" mask --binary 111111111 0 0 0)
refused("\"2\" ${notBinaryOctet}" mask --binary 11111111 2 "" "")
refused("\"1e1\" ${notBinaryOctet}" mask --binary 1e1 "" "" "")
# mask --prefix: a whole number from 0 to 32; 33 used to print 0.0.0.0 with status 0.
foreach(p 33 40 -5 abc 2.5 " 24" 99999999999999999999)
  refused("\"${p}\" ${notPrefix}" mask --prefix "${p}")
endforeach()

# Any octet, count or prefix argument is at most 64 characters: 64 characters still convert,
# 65 are refused before anything reads them (they used to make a 550 GB list).
string(REPEAT "0" 62 zeros62)
string(REPEAT "0" 64 zeros64)
cli_expect(0 "${zeros62}10.0.0.0\n" "" list ${zeros62}10 0 0 1)
cli_expect(0 "255.0.0.0\n11111111.00000000.00000000.00000000\n${zeros62}08\n" "" mask --prefix ${zeros62}08)
set(tooLong "\"${zeros64}\"… is longer than 64 characters")
refused("${tooLong}" list ${zeros64}10 0 0 1)
refused("${tooLong}" plan 10 0 0 ${zeros64}5)
refused("${tooLong}" reverse 192 168 1 ${zeros64}0 255 255 255 0)
refused("${tooLong}" mask 255 255 255 ${zeros64}0)
refused("${tooLong}" mask --prefix ${zeros64}1)
refused("${tooLong}" number --binary ${zeros64}1)

# Control characters and bytes that are not UTF-8 are shown escaped, never sent to the terminal.
refused("\"\\x1b[2J\\x1b[31m\\x07\" ${notDecimal}" number "${esc}[2J${esc}[31m${bell}")
refused("\"a\\\\x1b\" ${notDecimal}" number "a\\x1b")
# C1 controls (U+009B is a one-byte CSI to some terminals) and the marks that reverse a line.
execute_process(COMMAND printf "1\\302\\2332\\342\\200\\2563" OUTPUT_VARIABLE hidden)
refused("\"1\\u{009B}2\\u{202E}3\" ${notDecimal}" number "${hidden}")
cli_run(bad "${esc}[31mplan")
if(NOT bad_RC EQUAL 2 OR bad_ERR MATCHES "${esc}"
   OR NOT bad_ERR MATCHES "^quorvel-cli: unknown command: \"\\\\x1b\\[31mplan\"\n")
  message(FATAL_ERROR "escape in a command name: exit ${bad_RC}\n${bad_ERR}")
endif()

# Unknown options and extra arguments are usage errors (exit 2), not inputs to compute with.
foreach(args "plan;--foo;168;1;5" "list;1;1;1;1;-x" "reverse;--mask;1;2;3;4;5;6;7;8"
             "mask;--decimal;1;2;3;4" "mask;--binary;--prefix;3" "mask;--prefix;24;1"
             "mask;--binary;1;1;1;1;1" "number;--binary=1;1" "number;5;--binary;--binary"
             "--help;extra" "-h;extra" "help;extra" "--version;extra")
  cli_usage_error("${args}" "")
endforeach()

# A failed write is named with its reason and is never a success, however long the output.
set(noSpace "quorvel-cli: cannot write to standard output: No space left on device\n")
foreach(args "number;5" "list;10;0;0;4194304" "plan;192;168;1;5;--format;json" "mask;--prefix;8"
             "--help" "split;10.0.0.0/8;--prefix;30" "split;2001:db8::/44;--prefix;64;--format;csv"
             "info;10.1.2.3/8" "vlsm;10.0.0.0/24;a=5" "summarize;10.0.0.0/24")
  execute_process(COMMAND ${CLI} ${args} OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT err STREQUAL noSpace)
    message(FATAL_ERROR "[${args}] > /dev/full: exit ${rc}, stderr [${err}]")
  endif()
endforeach()
