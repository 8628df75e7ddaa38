include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# The exact texts; tst_cli_formats parses larger outputs with a JSON parser and checks every row.
set(header "number,network,prefix,first_host,last_host,broadcast\r\n")
set(csv4 "${header}1,192.168.1.0,26,192.168.1.1,192.168.1.62,192.168.1.63\r
2,192.168.1.64,26,192.168.1.65,192.168.1.126,192.168.1.127\r
3,192.168.1.128,26,192.168.1.129,192.168.1.190,192.168.1.191\r
4,192.168.1.192,26,192.168.1.193,192.168.1.254,192.168.1.255\r
")
# execute_process's OUTPUT_VARIABLE and a plain file(READ) both drop the CR of a CR LF, so the
# bytes are taken from a file and compared in hex.
function(expect_bytes expected)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/cli_formats_out.bin)
  execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_FILE ${file} RESULT_VARIABLE rc)
  file(READ ${file} got HEX)
  file(REMOVE ${file})
  string(HEX "${expected}" expected)
  if(NOT rc EQUAL 0 OR NOT got STREQUAL expected)
    message(FATAL_ERROR "quorvel-cli ${ARGN}: exit ${rc}, stdout in hex\n${got}\nexpected\n${expected}")
  endif()
endfunction()

expect_bytes("${csv4}" list 192 168 1 4 --format csv)
# plan gives the same table as list; the option may stand anywhere after the command.
expect_bytes("${csv4}" plan --format csv 192 168 1 3)
expect_bytes("${csv4}" plan 192 168 --format=csv 1 4)

# Typed leading zeros: numeric addresses, unlike the text list.
cli_expect(0 "[
{\"number\":1,\"network\":\"10.0.0.0\",\"prefix\":9,\"first_host\":\"10.0.0.1\",\"last_host\":\"10.127.255.254\",\"broadcast\":\"10.127.255.255\"},
{\"number\":2,\"network\":\"10.128.0.0\",\"prefix\":9,\"first_host\":\"10.128.0.1\",\"last_host\":\"10.255.255.254\",\"broadcast\":\"10.255.255.255\"}
]
" "" list 010 0 0 2 --format json)
cli_expect(0 "010.0.0.0\n010.128.0.0\n" "" list 010 0 0 2)
cli_expect(0 "[
{\"number\":1,\"network\":\"172.16.0.0\",\"prefix\":16,\"first_host\":\"172.16.0.1\",\"last_host\":\"172.16.255.254\",\"broadcast\":\"172.16.255.255\"}
]
" "" plan 172 16 0 1 --format json)

# text is the default and changes nothing.
foreach(command plan list)
  cli_run(plain ${command} 192 168 1 5)
  cli_run(text ${command} 192 168 1 5 --format text)
  if(NOT plain_RC EQUAL 0 OR NOT text_RC EQUAL 0 OR NOT plain_OUT STREQUAL text_OUT)
    message(FATAL_ERROR "${command} --format text differs from the default:\n${text_OUT}")
  endif()
endforeach()

# A refusal is the same in every format: the message on stderr, nothing on stdout.
cli_expect(1 "" "quorvel-cli: D类IP不支持划分子网!\n" list 224 1 1 5 --format json)
cli_expect(1 "" "quorvel-cli: 输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！\n"
           plan 192 168 1 65 --format csv)

# A bad option is a usage error, whatever else is right.
foreach(args "list;1;2;3;4;--format" "list;1;2;3;4;--format;xml" "plan;1;2;3;4;--format="
             "list;1;2;3;4;--format;csv;--format;json" "plan;1;2;3;--format;csv"
             "list;1;2;3;4;5;--format;json")
  cli_usage_error("${args}" "")
endforeach()

cli_run(help --help)
foreach(expected "--format text|csv|json" "first_host" "RFC 4180" "CR LF" "json is one array")
  string(FIND "${help_OUT}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not mention [${expected}]")
  endif()
endforeach()
