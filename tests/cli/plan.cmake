include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

string(REPEAT "—" 32 wide)
string(REPEAT "—" 8 narrow)

# The worked example: the report as the results file holds it, with this platform's line ends.
cli_expect(0 "${wide}
${wide}
禾岚 v2.4
${wide}
${wide}
192.168.1.0是C类IP地址
要划分的子网数为：5
划分后的子网掩码为：255.255.255.224
每网段最多主机数为：30
子网位数为 ：3
实际划分子网数：8     （本程序在计算子网时不减2，即启用子网位全0和全1）
主机位数为：5
每网段主机最多：30
${wide}
${narrow}
${narrow}
以下是所有子网:
${narrow}
192.168.1.0
192.168.1.32
192.168.1.64
192.168.1.96
192.168.1.128
192.168.1.160
192.168.1.192
192.168.1.224

${narrow}
" "" plan 192 168 1 5)

cli_expect(0 "172.16.0.0\n172.16.64.0\n172.16.128.0\n172.16.192.0\n" "" list 172 16 0 4)
cli_expect(0 "010.0.0.0\n" "" list 010 1 1 1)

# More than 500 subnets are listed without a question.
cli_run(big plan 172 16 0 600)
string(REGEX MATCHALL "\n" newlines "${big_OUT}")
list(LENGTH newlines lineCount)
if(NOT big_RC EQUAL 0 OR NOT lineCount EQUAL 1044)
  message(FATAL_ERROR "plan 172 16 0 600: exit ${big_RC}, ${lineCount} lines, expected 20 + 1024")
endif()

# The largest list: every line, streamed.
set(listFile ${CMAKE_CURRENT_BINARY_DIR}/cli_plan_largest.txt)
execute_process(COMMAND ${CLI} list 10 0 0 4194304 OUTPUT_FILE ${listFile} RESULT_VARIABLE rc)
file(SIZE ${listFile} size)
file(READ ${listFile} tail OFFSET 57475042)
file(REMOVE ${listFile})
if(NOT rc EQUAL 0 OR NOT size EQUAL 57475072 OR NOT tail STREQUAL "10.255.255.248\n10.255.255.252\n")
  message(FATAL_ERROR "list 10 0 0 4194304: exit ${rc}, ${size} bytes, ending [${tail}]")
endif()

# Refusals: the window's message on stderr, exit 1, nothing on stdout.
cli_expect(1 "" "quorvel-cli: D类IP不支持划分子网!\n" plan 224 1 1 5)
cli_expect(1 "" "quorvel-cli: 请输入合法IP！\n" plan 256 1 1 5)
cli_expect(1 "" "quorvel-cli: 请输入合法IP！\n" list abc 1 1 5)
cli_expect(1 "" "quorvel-cli: 输入的IP不合法！\n" plan 10 256 1 5)
cli_expect(1 "" "quorvel-cli: 请输入IP地址\n" plan 10 "" 1 5)
cli_expect(1 "" "quorvel-cli: 请输入大于0的子网数！\n" plan 192 168 1 00)
cli_expect(1 "" "quorvel-cli: 输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！\n" plan 192 168 1 65)
cli_expect(1 "" "quorvel-cli: 输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！\n"
           list 10 0 0 999999999999999999999999999999)
