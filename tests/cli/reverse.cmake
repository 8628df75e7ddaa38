include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# The reverse calculation hands its count to the planner: the same report as planning it directly.
cli_run(direct plan 192 168 1 4)
cli_expect(0 "${direct_OUT}" "" reverse 192 168 1 "" 255 255 255 192)
cli_expect(0 "${direct_OUT}" "" reverse 192 168 1 77 255 255 255 192)
if(NOT direct_OUT MATCHES "划分后的子网掩码为：255.255.255.192\n.*\n192.168.1.192\n\n")
  message(FATAL_ERROR "plan 192 168 1 4 gave\n${direct_OUT}")
endif()

cli_run(classB plan 172 16 5 256)
cli_expect(0 "${classB_OUT}" "" reverse 172 16 5 0 255 255 255 0)

cli_expect(1 "" "quorvel-cli: 请输入完整\n" reverse 192 168 1 0 255 255 "" 0)
cli_expect(1 "" "quorvel-cli: 非标准子网掩码\n" reverse 192 168 1 0 0 0 0 0)
cli_expect(1 "" "quorvel-cli: IP与掩码与运算之后无网络位，即没有划分子网！\n" reverse 192 168 1 0 255 255 255 0)
cli_expect(1 "" "quorvel-cli: E类IP不支持划分子网!\n" reverse 250 1 1 0 255 255 255 0)
cli_expect(1 "" "quorvel-cli: 输入的IP不合法！\n" reverse 10 1 300 0 255 255 0 0)
# 128 subnets of a class C network: the planner's own refusal.
cli_expect(1 "" "quorvel-cli: 输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！\n"
           reverse 192 168 1 0 255 255 255 254)
